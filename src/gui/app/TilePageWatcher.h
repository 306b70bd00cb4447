#pragma once

#include "app/TilesetReload.h"
#include "model/ProjectChanges.h"
#include "model/Workspace.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>

namespace brixa::gui {

// Reloads a registered tile page when its file changes on disk, for example
// when an artist saves it in a paint program. The file and its folder are
// watched, so saves that write a new file and rename it over the old one are
// seen as well as saves that truncate and rewrite it; a changed file is read
// once it has stopped changing for a moment, and its watch is put back.
class TilePageWatcher final : public QObject, private model::ProjectChangeListener {
    Q_OBJECT
public:
    // `reloaded` runs after a page was replaced (the undo history changed).
    TilePageWatcher(model::Workspace& workspace, std::function<void()> reloaded,
                    QObject* parent = nullptr);
    ~TilePageWatcher() override;

    // How long a changed file must stay the same before it is read.
    static constexpr int kSettleMilliseconds = 200;

private:
    // A file's state as last seen: a change is a change of any of these.
    struct FileState {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        friend bool operator==(const FileState&, const FileState&) = default;
    };
    struct WatchedPage {
        QString file;   // absolute path
        QString folder; // absolute path of its folder
        FileState loaded;
        FileState lastSeen;
        bool pending = false;
    };

    static FileState stateOf(const QString& file);
    void projectChanged() override;
    // Watches the pages the registry holds now, and no others.
    void followRegistry();
    void changed(const QString& path);
    void settle();

    model::Workspace& workspace_;
    std::function<void()> reloaded_;
    app::TilesetReloader reloader_;
    QFileSystemWatcher watcher_;
    QTimer settleTimer_;
    std::map<int, WatchedPage> pages_; // by tileset identifier
    bool reloading_ = false;
};

} // namespace brixa::gui
