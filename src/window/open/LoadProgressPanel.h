#pragma once

#include <QElapsedTimer>
#include <QFrame>

#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

namespace quillon {

// Shown over the listing while a long load runs: the file's name, how much
// of it has been read, and a Cancel button. The window asks it, at each
// report of the load, whether to go on.
class LoadProgressPanel : public QFrame {
    Q_OBJECT

  public:
    explicit LoadProgressPanel(QWidget* parent);

    // A load of name, size bytes (-1 when unknown) begins: the panel waits for
    // delayMs before it shows, so that a short load never flickers.
    void Begin(const QString& name, std::int64_t size, int delayMs);
    // The load has read bytesRead: shows it, once the delay is over, and lets
    // the window repaint and take input. False once the load is to stop.
    bool Report(std::int64_t bytesRead);
    // The load goes on with its next part, told as label, over size bytes:
    // the bar starts again; the delay still counts from Begin.
    void Continue(const QString& label, std::int64_t size);
    void End();
    // Asks the running load to stop at its next report.
    void Cancel() { cancelled_ = true; }
    bool Running() const { return running_; }

  signals:
    // Shown: the window keeps its controls from acting while the load runs.
    void Shown();

  private:
    void Place();

    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QElapsedTimer clock_;
    std::int64_t size_ = 0;
    int delayMs_ = 0;
    bool running_ = false;
    bool cancelled_ = false;
};

}  // namespace quillon
