#include "data/remote/NetResources.h"

#include "data/archive/UPlayerPrefs.h"
#include "engine/Application.h"

namespace lexora {

std::string NetResources::Name(ResourceID id) {
    switch (id) {
        case ResourceID::CodeFix:
            return "CodeFix";
    }
    return std::to_string(static_cast<int>(id));
}

std::string NetResources::LocalNameKey(ResourceID id) {
    return "LocalResourceName" + engine::Application::Version() + Name(id);
}

std::string NetResources::GetLocalResourceName(ResourceID id) { return UPlayerPrefs::GetString(LocalNameKey(id)); }

void NetResources::SetLocalResourceName(ResourceID id, const std::string& name) {
    UPlayerPrefs::SetString(LocalNameKey(id), name);
}

}  // namespace lexora
