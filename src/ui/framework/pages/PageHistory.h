// One saved page of the page manager's history: a page that a full page covered, to be brought back
// when that full page closes.
#pragma once

#include <string>

#include "ui/framework/pages/PageParam.h"

namespace lexora {

class PageBase;

class PageHistory {
public:
    PageHistory() = default;
    // An entry for an open page: its row's name, its full-page flag and its current parameter (the
    // object itself, not a copy).
    explicit PageHistory(const PageBase& page);
    PageHistory(std::string pageName, bool isFullPage, PageParam pageParam)
        : pageName(std::move(pageName)), isFullPage(isFullPage), pageParam(std::move(pageParam)) {}

    std::string pageName;
    bool isFullPage = false;
    PageParam pageParam;
};

}  // namespace lexora
