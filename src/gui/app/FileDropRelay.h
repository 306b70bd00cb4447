#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace brixa::gui {

// Lets files be dropped on a widget and hands their paths, in the order given,
// to `onDrop`. Anything that is not a local file is refused at the door.
class FileDropRelay final : public QObject {
    Q_OBJECT
public:
    using DropHandler = std::function<void(const std::vector<std::string>& paths)>;

    FileDropRelay(QWidget& target, DropHandler onDrop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DropHandler onDrop_;
};

} // namespace brixa::gui
