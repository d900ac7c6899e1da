#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "window/app/ListingController.h"

class QComboBox;

namespace quillon {

class ListingDocument;
class NoticeLabel;
class ProgramState;
class ReferenceLineModel;

// The keyword cross-reference: TokenCombo lists the keywords the program
// uses, choosing one lists its lines in ReferenceCombo, and choosing a line
// (or F4 and Shift+F4) selects the keyword there. It keeps the chosen
// keyword's token and the lines it lists, never reading them back from the
// boxes' texts.
class CrossReferenceController : public ListingController {
  public:
    CrossReferenceController(QWidget& window, QComboBox& tokens, QComboBox& lines,
                             ProgramState& state, ListingDocument& pane, NoticeLabel& notice,
                             const HandlerGuard& guard);

    // Fills TokenCombo with items and empties ReferenceCombo; neither has a choice.
    void ShowTokenList(const std::vector<std::string>& items);
    // Fills ReferenceCombo with the lines of the keyword chosen in TokenCombo.
    void FillReferenceList();
    // Selects SelectedTokenName() on the line chosen in ReferenceCombo.
    void GotoReference();
    // F4 and Shift+F4: the next or the previous line of ReferenceCombo,
    // chosen as the user would choose it.
    void NextReference() { StepReference(1); }
    void PreviousReference() { StepReference(-1); }

    // The keyword chosen last in TokenCombo, for the jump to a line.
    const std::string& SelectedTokenName() const { return selectedTokenName_; }

    // The keyword and the line chosen now, to be chosen again after a reload.
    struct Choice {
        std::optional<int> tokenId;
        std::string line;  // as the reference list holds it; "" for none
    };
    Choice Chosen() const;
    // Chooses them as the user would, where the lists still hold them.
    void ChooseAgain(const Choice& choice);

    void ViewShown(ListingWidget& view) override;

  private:
    void TokenChosen(int index);
    void ReferenceChosen(int index);
    void StepReference(int step);
    std::optional<std::size_t> ChosenLine() const;

    QComboBox& tokens_;
    QComboBox& lines_;
    ProgramState& state_;
    ListingDocument& pane_;
    NoticeLabel& notice_;
    const HandlerGuard& guard_;
    ReferenceLineModel* lineModel_;
    std::string selectedTokenName_;
    // The token of the keyword chosen in TokenCombo, none while it shows no choice.
    std::optional<int> chosenToken_;
    // The indexes chosen last: a combo box reports a choice only when it
    // differs from the current one.
    int tokenChoice_ = -1;
    int referenceChoice_ = -1;
};

}  // namespace quillon
