#pragma once

#include "export/VideoMemoryPlan.h"

#include <QWidget>
#include <array>

class QLabel;
class QVBoxLayout;

namespace brixa::gui {

class CaptionedLabel;

// The video-memory plan in the Hardware Budget dock: the 64 KiB as four
// character blocks of eight screen blocks each, every block coloured by its
// owner (grey: free, red: two owners overlap) and named for screen readers
// with what it holds; each layer's control register with its fields; and the
// verdict, red with the layer and the bytes over when the plan cannot be made.
class VideoMemoryPlanView final : public QWidget {
    Q_OBJECT
public:
    explicit VideoMemoryPlanView(QWidget* parent = nullptr);

    void showPlan(const exporting::VideoMemoryPlan& plan);

    QLabel* charBlock(int block) const { return charBlocks_[std::size_t(block)]; }
    QLabel* screenBlock(int block) const { return screenBlocks_[std::size_t(block)]; }
    CaptionedLabel* verdict() const { return verdict_; }

private:
    std::array<QLabel*, exporting::kCharBlocks> charBlocks_{};
    std::array<QLabel*, exporting::kScreenBlocks> screenBlocks_{};
    CaptionedLabel* verdict_ = nullptr;
    QWidget* registers_ = nullptr;
    QVBoxLayout* registersLayout_ = nullptr;
};

} // namespace brixa::gui
