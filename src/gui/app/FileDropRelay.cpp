#include "gui/app/FileDropRelay.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace brixa::gui {

namespace {

std::vector<std::string> localFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        // Taken from the encoded URL, so a name that is not UTF-8 keeps its bytes.
        if (url.isLocalFile())
            paths.push_back(
                QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())
                    .toStdString());
    }
    return paths;
}

} // namespace

FileDropRelay::FileDropRelay(QWidget& target, DropHandler onDrop)
    : QObject(&target), onDrop_(std::move(onDrop)) {
    target.setAcceptDrops(true);
    target.installEventFilter(this);
}

bool FileDropRelay::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (localFiles(drag->mimeData()).empty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::vector<std::string> paths = localFiles(drop->mimeData());
        if (paths.empty())
            return true;
        drop->acceptProposedAction();
        // Handled once the drop is over: the handler may ask questions, and
        // the program that dragged the files waits until the drop returns.
        QMetaObject::invokeMethod(
            this, [this, paths] { onDrop_(paths); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace brixa::gui
