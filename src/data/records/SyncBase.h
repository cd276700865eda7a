// Record mapping: every table row is an object of a record class derived from SyncBase. A record class
// declares its stored columns once, in a static table (number, name, member, kind); the number (SyncID)
// is the column's position and SyncID 0 is the key. The table name is the class name, declared with the
// class (LEXORA_SYNC_RECORD); a subclass declares its own name and columns and so gets its own table.
//
//   class PropLocalData : public SyncBase {
//       LEXORA_SYNC_RECORD(PropLocalData)
//   public:
//       int32_t Id = 0;
//       int32_t Count = 0;
//   };
//   LEXORA_SYNC_COLUMNS(PropLocalData, SyncColumn::Of(0, "Id", &PropLocalData::Id),
//                                      SyncColumn::Of(1, "Count", &PropLocalData::Count))
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "data/records/ConvertTypeUtility.h"
#include "data/records/Value.h"

namespace lexora {

class SyncBase;
class SyncFactory;

// One mapped property: its number, name, kind, the constraint text of CREATE TABLE and its accessors.
// Set receives a value already converted to the property's kind.
struct SyncPropertyInfo {
    int SyncID = 0;
    std::string Name;
    ColumnKind Kind = ColumnKind::Text;
    std::string Constraint;
    std::function<Value(const SyncBase&)> Get;
    std::function<void(SyncBase&, const Value&)> Set;
};

// SQLite3Constraint flags and their column-definition text ("PRIMARY KEY ", "AUTOINCREMENT ", "UNIQUE ",
// "NOT NULL "; Default adds nothing).
enum SQLite3Constraint : int { PrimaryKey = 1, AutoIncrement = 2, Unique = 4, NotNull = 8, Default = 16 };
std::string SQLite3ConstraintText(int constraints);

// A column declaration of a record class.
struct SyncColumn {
    SyncPropertyInfo info;

    template <class C, class M>
    static SyncColumn Of(int syncId, std::string name, M C::*member, int constraints = 0);
    // A column reached through an accessor (access(C&) -> M&), for members such as array elements.
    template <class C, class M, class Access>
    static SyncColumn With(int syncId, std::string name, Access access, int constraints = 0);
};

// The mapping of one record class.
struct SyncProperty {
    std::type_index ClassType = typeid(void);
    std::string ClassName;
    // Slot i holds the property whose SyncID is i.
    std::vector<const SyncPropertyInfo*> Infos;
    int InfosLength = 0;
    std::unordered_map<std::string, const SyncPropertyInfo*> InfoDict;
};

class SyncFactory {
public:
    // The cached factory of record class T, built on first request; nullptr (logged) when T's column
    // table is not numbered 0, 1, ..., k-1.
    template <class T>
    static SyncFactory* GetOrCreateSyncFactory();
    template <class T>
    static const SyncProperty& GetSyncProperty();
    static const SyncProperty& GetSyncProperty(const SyncBase& record);

    // Sets one mapped property of the record, converting the value to the property's kind and telling
    // the record's listeners. Argument errors throw (std::out_of_range, std::invalid_argument).
    void OnSyncOne(SyncBase& record, int index, const Value& value) const;
    void OnSyncOne(SyncBase& record, const std::string& name, const Value& value) const;
    void OnSyncOne(SyncBase& record, const SyncPropertyInfo& info, const Value& value) const;

    const SyncProperty& Property() const { return property_; }

private:
    SyncFactory() = default;
    static SyncFactory* Build(std::type_index type, const char* className, std::vector<SyncColumn> columns);
    void CheckClass(const SyncBase& record) const;

    std::vector<SyncPropertyInfo> storage_;
    SyncProperty property_;
};

class SyncBase {
public:
    // A property-change listener: (old value, new value). Handles compare by identity, so the same
    // handle registered twice runs twice and unregisters one at a time.
    using Callback = std::function<void(const Value& oldValue, const Value& newValue)>;
    class DlgtPropertyChanged {
    public:
        DlgtPropertyChanged() = default;
        explicit DlgtPropertyChanged(Callback fn) : fn_(std::make_shared<Callback>(std::move(fn))) {}
        void operator()(const Value& a, const Value& b) const {
            if (fn_ && *fn_) (*fn_)(a, b);
        }
        bool operator==(const DlgtPropertyChanged& o) const { return fn_ == o.fn_; }
        explicit operator bool() const { return fn_ != nullptr; }

    private:
        std::shared_ptr<Callback> fn_;
    };

    virtual ~SyncBase() = default;

    // The mapping of the record's own class.
    virtual SyncFactory* Factory() const = 0;

    virtual void OnSyncOne(int index, const Value& value);
    virtual void OnSyncAll(const std::vector<Value>& values);

    void RegisterPropertyChanged(const std::string& name, const DlgtPropertyChanged& fn);
    void UnRegisterPropertyChanged(const std::string& name, const DlgtPropertyChanged& fn);
    void OnPropertyChanged(const std::string& name, const Value& oldValue, const Value& newValue);

    // "ClassName : Col = value, Col = value, ..."
    std::string ColumnsText() const;

private:
    std::map<std::string, std::vector<DlgtPropertyChanged>> propertyChangedDict_;
};

namespace detail {

template <class M>
constexpr ColumnKind KindOf() {
    if constexpr (std::is_same_v<M, bool>) {
        return ColumnKind::Bool;
    } else if constexpr (std::is_same_v<M, int32_t>) {
        return ColumnKind::Int;
    } else if constexpr (std::is_same_v<M, int64_t>) {
        return ColumnKind::Long;
    } else if constexpr (std::is_same_v<M, int16_t>) {
        return ColumnKind::Short;
    } else if constexpr (std::is_same_v<M, float>) {
        return ColumnKind::Float;
    } else if constexpr (std::is_same_v<M, double>) {
        return ColumnKind::Double;
    } else if constexpr (std::is_same_v<M, std::string>) {
        return ColumnKind::Text;
    } else if constexpr (std::is_same_v<M, char>) {
        return ColumnKind::Char;
    } else if constexpr (IsVector<M>::value) {
        return ColumnKind::Array;
    } else {
        static_assert(sizeof(M) == 0, "unsupported record property type");
    }
}

}  // namespace detail

template <class C, class M, class Access>
SyncColumn SyncColumn::With(int syncId, std::string name, Access access, int constraints) {
    SyncColumn col;
    col.info.SyncID = syncId;
    col.info.Name = std::move(name);
    col.info.Kind = detail::KindOf<M>();
    col.info.Constraint = SQLite3ConstraintText(constraints);
    col.info.Get = [access](const SyncBase& r) -> Value {
        const M& v = access(const_cast<C&>(static_cast<const C&>(r)));
        if constexpr (detail::IsVector<M>::value) {
            return Value(ConvertTypeUtility::ArrayToString(v));
        } else if constexpr (std::is_same_v<M, char>) {
            return Value(std::string(1, v));
        } else if constexpr (std::is_same_v<M, int16_t>) {
            return Value(int32_t(v));
        } else {
            return Value(v);
        }
    };
    col.info.Set = [access](SyncBase& r, const Value& v) {
        M& target = access(static_cast<C&>(r));
        if constexpr (detail::IsVector<M>::value) {
            target = ConvertTypeUtility::StringToArray<M>(std::get<std::string>(v));
        } else if constexpr (std::is_same_v<M, char>) {
            target = std::get<std::string>(v).at(0);
        } else if constexpr (std::is_same_v<M, int16_t>) {
            target = static_cast<int16_t>(std::get<int32_t>(v));
        } else {
            target = std::get<M>(v);
        }
    };
    return col;
}

template <class C, class M>
SyncColumn SyncColumn::Of(int syncId, std::string name, M C::*member, int constraints) {
    return With<C, M>(syncId, std::move(name), [member](C& c) -> M& { return c.*member; }, constraints);
}

template <class T>
SyncFactory* SyncFactory::GetOrCreateSyncFactory() {
    static SyncFactory* cached = nullptr;
    if (!cached) cached = Build(typeid(T), T::SyncClassName(), T::SyncColumns());
    return cached;
}

template <class T>
const SyncProperty& SyncFactory::GetSyncProperty() {
    SyncFactory* f = GetOrCreateSyncFactory<T>();
    if (!f) throw std::logic_error(std::string(T::SyncClassName()) + " has no record mapping");
    return f->Property();
}

}  // namespace lexora

// Declares the table name and the column table of a record class (inside the class body).
#define LEXORA_SYNC_RECORD(Cls)                                                                        \
public:                                                                                                \
    static const char* SyncClassName() { return #Cls; }                                                \
    static std::vector<::lexora::SyncColumn> SyncColumns();                                            \
    ::lexora::SyncFactory* Factory() const override { return ::lexora::SyncFactory::GetOrCreateSyncFactory<Cls>(); } \
                                                                                                       \
private:

// Defines the column table of a record class (at namespace scope, in a header or a source file).
#define LEXORA_SYNC_COLUMNS(Cls, ...) \
    inline std::vector<::lexora::SyncColumn> Cls::SyncColumns() { return {__VA_ARGS__}; }
