#include "CrossReferenceController.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QStyle>

#include "ReferenceLineModel.h"
#include "keywords/ReferenceNavigation.h"
#include "listing/ListingSearch.h"
#include "listing/ProgramState.h"
#include "msxreading/CrunchedKeywordPlace.h"
#include "window/app/DropDownListStyle.h"
#include "window/app/Latin1Text.h"
#include "window/app/PointerShape.h"
#include "window/pane/ListingDocument.h"
#include "window/pane/ListingWidget.h"
#include "window/pane/NoticeLabel.h"

namespace quillon {

CrossReferenceController::CrossReferenceController(QWidget& window, QComboBox& tokens,
                                                   QComboBox& lines, ProgramState& state,
                                                   ListingDocument& pane, NoticeLabel& notice,
                                                   const HandlerGuard& guard)
    : tokens_(tokens),
      lines_(lines),
      state_(state),
      pane_(pane),
      notice_(notice),
      guard_(guard),
      lineModel_(new ReferenceLineModel(&window)) {
    connect(&tokens_, &QComboBox::activated, this,
            [this](int index) { guard_.Run([this, index] { TokenChosen(index); }); });

    // Both lists drop down below their box, the line numbers as the keywords.
    auto* dropDown = new DropDownListStyle(QApplication::style()->name());
    dropDown->setParent(&window);
    for (QComboBox* combo : {&tokens_, &lines_}) combo->setStyle(dropDown);

    lines_.setModel(lineModel_);
    // The widths are fixed: do not measure thousands of items for a size hint.
    lines_.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Nor in the list that drops down: every line number is as high as the first.
    if (auto* list = qobject_cast<QListView*>(lines_.view())) list->setUniformItemSizes(true);
    connect(&lines_, &QComboBox::activated, this,
            [this](int index) { guard_.Run([this, index] { ReferenceChosen(index); }); });

    AddWindowAction(window, *this, guard_, QStringLiteral("Next Reference"),
                    QKeySequence(Qt::Key_F4), [this] { NextReference(); });
    AddWindowAction(window, *this, guard_, QStringLiteral("Previous Reference"),
                    QKeySequence(Qt::SHIFT | Qt::Key_F4), [this] { PreviousReference(); });
}

void CrossReferenceController::ViewShown(ListingWidget& view) {
    connect(&view, &ListingWidget::UserSelectionMoved, this,
            guard_.Slot([this] { FillReferenceList(); }));
    FillReferenceList();
}

void CrossReferenceController::ShowTokenList(const std::vector<std::string>& items) {
    tokens_.clear();
    lineModel_->Clear();
    for (const std::string& item : items) tokens_.addItem(Latin1(item));
    tokens_.setCurrentIndex(-1);  // filling selects no keyword
    chosenToken_.reset();
    tokenChoice_ = -1;
    referenceChoice_ = -1;
}

void CrossReferenceController::TokenChosen(int index) {
    if (index == tokenChoice_) return;
    tokenChoice_ = index;
    chosenToken_.reset();
    selectedTokenName_.clear();
    if (index >= 0 && index < tokens_.count()) {
        chosenToken_ = state_.Keywords.UsedTokenIds[static_cast<std::size_t>(index)];
        // The item reads "91 : PRINT": the keyword's own name.
        selectedTokenName_ = state_.Keywords.Entry(*chosenToken_).name;
    }
    FillReferenceList();
}

void CrossReferenceController::FillReferenceList() {
    if (!chosenToken_) return;
    pane_.View()->setFocus();
    lineModel_->Show(state_.Keywords.Entry(*chosenToken_).ref);
    lines_.setCurrentIndex(-1);
    referenceChoice_ = -1;
}

std::optional<std::size_t> CrossReferenceController::ChosenLine() const {
    const int index = lines_.currentIndex();
    if (index < 0) return std::nullopt;
    return static_cast<std::size_t>(index);
}

void CrossReferenceController::ReferenceChosen(int index) {
    if (index == referenceChoice_) return;
    referenceChoice_ = index;
    PointerShape busy(Qt::WaitCursor);
    GotoReference();
}

void CrossReferenceController::GotoReference() {
    const std::optional<std::size_t> chosen = ChosenLine();
    const std::string_view line = chosen ? lineModel_->Lines().Text(*chosen) : std::string_view();
    ListingWidget* view = pane_.View();
    view->setFocus();
    // A name missing after the line start (not from a load of ours) selects nothing.
    const std::optional<TextRange> found =
        state_.CurrentFile.msxReading && chosen && chosenToken_
            ? FindCrunchedKeyword(state_.ListingText,
                                  static_cast<std::int32_t>(lineModel_->Lines().Number(*chosen)),
                                  *chosenToken_)
            : FindKeywordOnLine(state_.ListingText, line, selectedTokenName_);
    if (found) view->SelectBytes(found->start, found->length);
}

void CrossReferenceController::StepReference(int step) {
    const ReferenceLines& lines = lineModel_->Lines();
    if (!chosenToken_ || lines.Count() == 0)
        return notice_.Show(QStringLiteral("Choose a keyword first"));
    const auto caretLine = LineNumberAt(state_.ListingText, pane_.View()->CaretByte());
    const std::optional<ReferenceStep> next =
        StepThroughReferences(lines, ChosenLine(), step, caretLine);
    const int index = static_cast<int>(next->item);
    lines_.setCurrentIndex(index);
    ReferenceChosen(index);
    if (next->wrapped)
        notice_.Show(step > 0 ? QStringLiteral("Last line reached, continued from the first")
                              : QStringLiteral("First line reached, continued from the last"));
}

CrossReferenceController::Choice CrossReferenceController::Chosen() const {
    Choice choice;
    if (tokens_.currentIndex() < 0) return choice;
    choice.tokenId = chosenToken_;
    if (const std::optional<std::size_t> line = ChosenLine())
        choice.line = std::string(lineModel_->Lines().Text(*line));
    return choice;
}

void CrossReferenceController::ChooseAgain(const Choice& choice) {
    if (!choice.tokenId) return;
    int token = -1;
    for (int i = 0; i < tokens_.count() && token < 0; ++i)
        if (state_.Keywords.UsedTokenIds[static_cast<std::size_t>(i)] == *choice.tokenId) token = i;
    if (token < 0) return;
    tokens_.setCurrentIndex(token);
    TokenChosen(token);
    if (choice.line.empty()) return;
    if (const std::optional<std::size_t> line = lineModel_->Lines().Find(choice.line)) {
        const int index = static_cast<int>(*line);
        lines_.setCurrentIndex(index);
        ReferenceChosen(index);
    }
}

}  // namespace quillon
