#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace quillon {

// The bar below the listing in which the user types what to find. It only
// collects the text and the requests; FindController searches and tells the
// bar what came of it.
class FindBar : public QWidget {
    Q_OBJECT

  public:
    explicit FindBar(QWidget* parent);

    static constexpr int Height = 24;

    QString Text() const;
    bool MatchCase() const;

    // Shows the bar and puts the focus in its field, with the text selected
    // so that typing replaces it.
    void Open();

    // What the last search found: nothing (the field is marked and the bar
    // says "not found"), a match reached by going round an end of the
    // listing (notice), or a plain match (no text).
    void ShowFound();
    void ShowNotFound();
    void ShowNotice(const QString& notice);
    QString Notice() const;

  signals:
    // The text or the case switch changed: search again from the current match.
    void SearchChanged();
    void NextRequested();
    void PreviousRequested();
    void CloseRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLineEdit* field_;
    QCheckBox* matchCase_;
    QToolButton* previous_;
    QToolButton* next_;
    QLabel* notice_;
    QToolButton* close_;
};

}  // namespace quillon
