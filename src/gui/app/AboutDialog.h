#pragma once

#include <QDialog>
#include <string>

namespace brixa::platform {
class Services;
}

namespace brixa::gui {

class HyperlinkStatic;

// The program's name and version, its icon, and links to its homepage and to
// where bugs and wishes are reported.
class AboutDialog final : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const std::string& title, platform::Services& services, QWidget* parent = nullptr);

    HyperlinkStatic* homepageLink() const { return homepage_; }
    HyperlinkStatic* feedbackLink() const { return feedback_; }

private:
    HyperlinkStatic* homepage_;
    HyperlinkStatic* feedback_;
};

} // namespace brixa::gui
