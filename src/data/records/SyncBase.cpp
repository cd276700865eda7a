/*
 * Applies stored values to record objects through a column mapping built per class, and tells
 * listeners about the changes. A record finds its mapping through the virtual Factory; the index
 * and name overloads of OnSyncOne look up the column, check the class and end in the overload that
 * converts, sets and notifies. Mappings are shared by all records of a class and live for the
 * whole run, while listeners belong to a single record.
 */
#include "data/records/SyncBase.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Debug.h"

namespace lexora {

std::string SQLite3ConstraintText(int c) {
    // Flags combine, and each text ends in a space: 3 gives "PRIMARY KEY AUTOINCREMENT ". SQLite
    // needs that order, so the tests must stay in it.
    std::string out;
    if (c & PrimaryKey) out += "PRIMARY KEY ";
    if (c & AutoIncrement) out += "AUTOINCREMENT ";
    if (c & Unique) out += "UNIQUE ";
    if (c & NotNull) out += "NOT NULL ";
    return out;
}

SyncFactory* SyncFactory::Build(std::type_index type, const char* className, std::vector<SyncColumn> columns) {
    try {
        auto* f = new SyncFactory();
        const int n = static_cast<int>(columns.size());
        // Infos and InfoDict keep pointers into storage_, so it is filled completely before any
        // address is taken and must not grow afterwards.
        f->storage_.reserve(columns.size());
        for (auto& c : columns) f->storage_.push_back(std::move(c.info));
        f->property_.ClassType = type;
        f->property_.ClassName = className;
        f->property_.Infos.assign(n, nullptr);
        for (auto& info : f->storage_) {
            // With n columns, numbers within 0 to n-1 and no repeats, every slot ends up filled,
            // so later code can dereference Infos without a null test. Numbers 0, 1, 3 fail
            // because 3 is not below n = 3. The throw is caught below and becomes a logged null
            // result.
            if (info.SyncID < 0 || info.SyncID >= n || f->property_.Infos[info.SyncID] != nullptr) {
                delete f;
                throw std::out_of_range("Please set SyncAttribute to the property according to the sequence.");
            }
            f->property_.Infos[info.SyncID] = &info;
            f->property_.InfoDict[info.Name] = &info;
        }
        f->property_.InfosLength = n;
        return f;  // kept for the whole run, like the factory cache
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("lexora::") + className + " Create SyncFactory Error : " + e.what());
        return nullptr;
    }
}

const SyncProperty& SyncFactory::GetSyncProperty(const SyncBase& record) {
    SyncFactory* f = record.Factory();
    if (!f) throw std::logic_error("the record class has no record mapping");
    return f->Property();
}

void SyncFactory::CheckClass(const SyncBase& record) const {
    // The exact runtime class must match; even a subclass is refused, since it has a mapping of
    // its own.
    if (std::type_index(typeid(record)) != property_.ClassType) throw std::invalid_argument("The input type not matched.");
}

void SyncFactory::OnSyncOne(SyncBase& record, int index, const Value& value) const {
    const int n = property_.InfosLength;
    if (index < 0 || index >= n) {
        throw std::out_of_range(std::to_string(index) + "< 0 || " + std::to_string(index) + " >= " + std::to_string(n));
    }
    CheckClass(record);
    OnSyncOne(record, *property_.Infos[index], value);
}

void SyncFactory::OnSyncOne(SyncBase& record, const std::string& name, const Value& value) const {
    // An empty name is treated like an unknown one.
    auto it = name.empty() ? property_.InfoDict.end() : property_.InfoDict.find(name);
    if (it == property_.InfoDict.end()) throw std::invalid_argument("UnKnow property name.");
    CheckClass(record);
    OnSyncOne(record, *it->second, value);
}

// Does not check the class itself: info must belong to the record's class, because its accessors
// cast without a test.
void SyncFactory::OnSyncOne(SyncBase& record, const SyncPropertyInfo& info, const Value& value) const {
    // An absent value leaves the property as it is and notifies no one.
    if (IsAbsent(value)) return;
    Value old = info.Get(record);
    if (old == value) return;
    // Our property values are never absent, so conversion happens whenever the type differs.
    Value converted = ConvertTypeUtility::ChangeSyncType(value, info.Kind);
    info.Set(record, converted);
    // The new value is read back from the record, so listeners get what was really stored.
    record.OnPropertyChanged(info.Name, old, info.Get(record));
}

void SyncBase::OnSyncOne(int index, const Value& value) {
    SyncFactory* f = Factory();
    if (!f) throw std::logic_error("the record class has no record mapping");
    f->OnSyncOne(*this, index, value);
}

void SyncBase::OnSyncAll(const std::vector<Value>& values) {
    SyncFactory* f = Factory();
    if (!f) throw std::logic_error("the record class has no record mapping");
    // Values go by position. A shorter list leaves the remaining columns alone; a longer one
    // throws after the mapped columns were set, and a failed conversion likewise leaves the
    // earlier ones changed.
    for (size_t i = 0; i < values.size(); ++i) f->OnSyncOne(*this, static_cast<int>(i), values[i]);
}

void SyncBase::RegisterPropertyChanged(const std::string& name, const DlgtPropertyChanged& fn) {
    propertyChangedDict_[name].push_back(fn);
}

void SyncBase::UnRegisterPropertyChanged(const std::string& name, const DlgtPropertyChanged& fn) {
    auto it = propertyChangedDict_.find(name);
    if (it == propertyChangedDict_.end()) return;
    auto& list = it->second;
    // Removes the last added occurrence, as removing from a combined delegate does.
    auto found = std::find(list.rbegin(), list.rend(), fn);
    // A reverse iterator's base is one past its element, hence the step: in [a, b, a] the search
    // for a finds index 2, and this erases index 2.
    if (found != list.rend()) list.erase(std::next(found).base());
}

void SyncBase::OnPropertyChanged(const std::string& name, const Value& oldValue, const Value& newValue) {
    auto it = propertyChangedDict_.find(name);
    if (it == propertyChangedDict_.end() || it->second.empty()) return;
    // A copy, so a listener may unregister itself while it runs.
    auto listeners = it->second;
    // Runs on the copy, so a listener removed during the round still gets this call, and one added
    // waits for the next change.
    for (auto& fn : listeners) fn(oldValue, newValue);
}

std::string SyncBase::ColumnsText() const {
    const SyncProperty& p = SyncFactory::GetSyncProperty(*this);
    std::string out = p.ClassName + " : ";
    // Follows SyncID order, whatever the order of declaration.
    for (int i = 0; i < p.InfosLength; ++i) {
        if (i) out += ", ";
        out += p.Infos[i]->Name + " = " + ValueText(p.Infos[i]->Get(*this));
    }
    return out;
}

}  // namespace lexora
