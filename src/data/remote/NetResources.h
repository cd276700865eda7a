// Downloadable data files by resource id. The download itself is a service installed by the part of
// the game that reads the remote-resource entries (name, open switch, device whitelist, address); with
// none installed every download fails at once. The name of the copy last downloaded is kept per app
// version, so an app update forgets it.
#pragma once

#include <functional>
#include <string>

#include "app/core/Port.h"

namespace lexora {

enum class ResourceID : int { CodeFix = 17 };

class NetResources : public Port<NetResources> {
public:
    virtual ~NetResources() = default;
    // Downloads the resource's current file into the persistent data folder + "/" + targetFolder +
    // name, stores the name and calls onSuccess with the file's full path; onFaulted when there is no
    // new file, the resource is closed for this device, or the download or write failed. Callbacks
    // arrive on the main thread. An implementation refuses names that are not plain file names.
    virtual void DownloadResource(ResourceID id, const std::string& targetFolder,
                                  std::function<void(const std::string& path)> onSuccess, std::function<void()> onFaulted) {
        if (onFaulted) onFaulted();
    }

    // The enum name of the id ("CodeFix").
    static std::string Name(ResourceID id);
    // "LocalResourceName" + app version + the id's name.
    static std::string LocalNameKey(ResourceID id);
    static std::string GetLocalResourceName(ResourceID id);
    static void SetLocalResourceName(ResourceID id, const std::string& name);
};

}  // namespace lexora
