// Plain pages for tests of code that opens pages by name: a UI root made in code and, for each added
// name, a UISystemConfig row (written into the configuration database in use, or into an in-memory one
// put in its place while the stubs live when none is open) and the template of a bare page in a bundle
// folder of their own. Records every page that begins opening, and every open pop-up opened again,
// with its parameter.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Callback.h"
#include "support/EngineFixture.h"
#include "ui/framework/pages/PageParam.h"

namespace lexora {
class PageBase;
class PageManager;
class SQLite3Operate;
}  // namespace lexora

namespace lexora::testing {

class PageStubs {
public:
    struct Opened {
        std::string name;
        PageParam param;
    };

    // makeRoot false: the caller makes the UI root and its page manager (the packaged template, say).
    explicit PageStubs(bool makeRoot = true);
    ~PageStubs();
    PageStubs(const PageStubs&) = delete;
    PageStubs& operator=(const PageStubs&) = delete;

    void Add(const std::string& name, bool fullPage = false, int priority = 0);
    // Takes the page's row out of the configuration in use, so that the page cannot open.
    void Remove(const std::string& name);
    const std::vector<Opened>& OpenedPages() const { return opened_; }
    PageManager* Manager() const;

    void Record(const std::string& name, const PageParam& param) { opened_.push_back({name, param}); }

private:
    TempDir bundles_;
    std::shared_ptr<SQLite3Operate> ownDatabase_;
    std::shared_ptr<SQLite3Operate> replaced_;
    std::vector<Opened> opened_;
    Callback<std::string, PageBase*> listener_;
};

}  // namespace lexora::testing
