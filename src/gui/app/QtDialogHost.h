#pragma once

#include "app/DialogHost.h"

#include <string>

class QWidget;

namespace brixa::platform {
class Services;
}

namespace brixa::gui {

// The engine's modal dialogs as Qt dialogs over the main window.
class QtDialogHost final : public app::DialogHost {
public:
    QtDialogHost(QWidget& window, platform::Services& services, std::string title);

    bool runAboutBox() override;

private:
    QWidget& window_;
    platform::Services& services_;
    std::string title_;
};

} // namespace brixa::gui
