#include "app/QtDialogHost.h"

#include "app/AboutDialog.h"

namespace brixa::gui {

QtDialogHost::QtDialogHost(QWidget& window, platform::Services& services, std::string title)
    : window_(window), services_(services), title_(std::move(title)) {}

bool QtDialogHost::runAboutBox() {
    AboutDialog about(title_, services_, &window_);
    return about.exec() == QDialog::Accepted;
}

} // namespace brixa::gui
