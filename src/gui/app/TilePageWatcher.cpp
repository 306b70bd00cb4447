/*
 * Keeps the workspace's tile pages in step with their files on disk. followRegistry rebuilds
 * pages_ from the registry at construction and at each project change, then brings the watcher's
 * paths in line with it. A notification goes to changed, which marks the pages it may concern as
 * pending and restarts the single-shot timer; when that runs out, settle reloads the pages whose
 * files have come to rest and differ from what was loaded.
 */
#include "gui/app/TilePageWatcher.h"

#include <QFileInfo>
#include <QSet>
#include <vector>

namespace brixa::gui {

TilePageWatcher::TilePageWatcher(model::Workspace& workspace, std::function<void()> reloaded,
                                 QObject* parent)
    : QObject(parent), workspace_(workspace), reloaded_(std::move(reloaded)) {
    workspace_.changes.addListener(this);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &TilePageWatcher::changed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &TilePageWatcher::changed);
    settleTimer_.setSingleShot(true);
    settleTimer_.setInterval(kSettleMilliseconds);
    connect(&settleTimer_, &QTimer::timeout, this, &TilePageWatcher::settle);
    followRegistry();
}

TilePageWatcher::~TilePageWatcher() {
    // workspace_ is a reference used here, so the workspace has to outlive the watcher.
    workspace_.changes.removeListener(this);
}

TilePageWatcher::FileState TilePageWatcher::stateOf(const QString& file) {
    const QFileInfo info(file);
    if (!info.isFile())
        return {};
    return {true, info.size(), info.lastModified()};
}

// Tile pages come and go in many ways (opened maps, drops, the wizard, undo);
// each is a change of the project.
void TilePageWatcher::projectChanged() {
    followRegistry();
}

void TilePageWatcher::followRegistry() {
    std::map<int, WatchedPage> now;
    for (const auto& [id, tileset] : workspace_.registry) {
        if (tileset->path.empty())
            continue;
        const QFileInfo info(QString::fromStdString(app::TilePageFileOf(workspace_, *tileset)));
        const QString file = info.absoluteFilePath();
        const auto known = pages_.find(id);
        // An unchanged path keeps its whole entry, so a project change in the middle of a save
        // does not lose the pending mark.
        if (known != pages_.end() && known->second.file == file) {
            now.emplace(id, known->second);
            continue;
        }
        // A page is watched from the state its file has when it is first seen.
        WatchedPage page;
        page.file = file;
        page.folder = info.absolutePath();
        page.loaded = page.lastSeen = stateOf(file);
        if (page.loaded.exists)
            now.emplace(id, page);
    }
    pages_ = std::move(now);

    QSet<QString> files, folders;
    for (const auto& [id, page] : pages_) {
        files.insert(page.file);
        folders.insert(page.folder);
    }
    const QStringList watchedFiles = watcher_.files();
    const QStringList watchedFolders = watcher_.directories();
    for (const QString& path : watchedFiles)
        if (!files.contains(path))
            watcher_.removePath(path);
    for (const QString& path : watchedFolders)
        if (!folders.contains(path))
            watcher_.removePath(path);
    // A known page whose file is briefly gone is skipped here; the watch on its folder reports its
    // return.
    for (const QString& path : files)
        if (!watchedFiles.contains(path) && QFileInfo(path).isFile())
            watcher_.addPath(path);
    for (const QString& path : folders)
        if (!watchedFolders.contains(path))
            watcher_.addPath(path);
}

void TilePageWatcher::changed(const QString& path) {
    bool any = false;
    for (auto& [id, page] : pages_) {
        // A folder notification does not say which file changed, so every page in that folder
        // becomes pending; settle drops those whose state still equals loaded.
        if (page.file != path && page.folder != path)
            continue;
        page.pending = true;
        page.lastSeen = stateOf(page.file);
        any = true;
    }
    // Starting a running timer begins its interval again, so the wait counts from the latest
    // notification.
    if (any)
        settleTimer_.start();
}

void TilePageWatcher::settle() {
    // A question about the last reload may still be open: come back later.
    if (reloading_) {
        settleTimer_.start();
        return;
    }
    // The reloads run after this loop: if one of them reports a project change, followRegistry
    // replaces pages_, which would break an iteration over it.
    std::vector<int> due;
    bool stillChanging = false;
    for (auto& [id, page] : pages_) {
        if (!page.pending)
            continue;
        const FileState now = stateOf(page.file);
        // If a file had 4000 bytes at the last look and has 9000 now, the page stays pending for
        // another interval.
        if (now != page.lastSeen) {
            page.lastSeen = now;
            stillChanging = true;
            continue;
        }
        page.pending = false;
        // Gone for now (a save that renames a new file in place): the folder's
        // next change brings it back.
        if (!now.exists || now == page.loaded)
            continue;
        // Recorded before the reload and whatever its outcome, so the same file state is not tried
        // twice.
        page.loaded = now;
        due.push_back(id);
        // QFileSystemWatcher drops a file that is removed or renamed, so a replaced file has to be
        // added again.
        if (!watcher_.files().contains(page.file))
            watcher_.addPath(page.file);
    }
    if (stillChanging)
        settleTimer_.start();

    reloading_ = true;
    bool replaced = false;
    // The call stands left of the || so that it runs for each page, even after one was replaced.
    for (const int id : due)
        replaced = reloader_.reload(workspace_, id) == app::ReloadOutcome::Reloaded || replaced;
    reloading_ = false;
    if (replaced && reloaded_)
        reloaded_();
}

} // namespace brixa::gui
