#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <string_view>

class QLineEdit;
class QPushButton;
class QWidget;

namespace quillon {

class CrossReferenceController;
class JumpController;
class ListingDocument;
class LoadProgressPanel;
class NoticeLabel;
class OpenedFile;
class ProgramState;
class ViewOptions;
struct LoadRequest;

// Runs a load: empties the view, shows the file's name, loads its bytes as
// the kind they (or else its name) tell, with the title saying so and, when
// it takes long, the progress panel that can cancel it; then ends it: the
// counters, the rebuilt listing, the keyword list and what the load has to
// tell beside the listing. A failure shows its message as the listing.
class LoadController : public QObject {
  public:
    struct Parts {
        QWidget& window;
        ListingDocument& pane;
        ProgramState& state;
        OpenedFile& opened;
        // The controls a load with its progress shown disables.
        QList<QWidget*> controls;
        QLineEdit& fileBox;
        QLineEdit& bytesBox;
        QLineEdit& linesBox;
        QPushButton& saveButton;
        CrossReferenceController& references;
        ViewOptions& options;
        // Maps the program loaded, for following it.
        JumpController& jumps;
        NoticeLabel& notice;
        // Makes the listing area anew around the text the pane holds.
        std::function<void()> rebuild;
    };
    explicit LoadController(Parts parts) : parts_(std::move(parts)) {}

    void Load(const LoadRequest& request);

    // True while a load runs.
    bool Loading() const;
    // Asks the running load to stop at its next report.
    void Cancel();
    // A load running longer than ms shows its progress (500 ms unless set).
    void SetProgressDelay(int ms) { progressDelayMs_ = ms; }

  private:
    // The load itself, with the listing locked; the notices it has go to told.
    void Run(const LoadRequest& request, std::vector<std::string>& told);
    // A load of tip that failed with message: no counts, the message alone
    // in the listing, nothing to save.
    void ShowFailedLoad(std::string_view message, const QString& tip);
    void ShowProgress(const QString& shown, std::int64_t size);
    // Hides the progress of the load that ends and gives the controls back.
    void EndProgress();

    Parts parts_;
    LoadProgressPanel* progress_ = nullptr;
    int progressDelayMs_ = 500;
    // The controls that a load with its progress shown has disabled.
    QList<QPointer<QWidget>> disabledForLoad_;
};

}  // namespace quillon
