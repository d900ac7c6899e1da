#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "window/app/Dialogs.h"

namespace quillon::test {

// Answers the window's dialogs from queued answers and records the questions.
class FakeDialogs : public Dialogs {
  public:
    QString OpenFileName(QWidget* parent, const QString& title, const QStringList& filters,
                         const QString& startDir) override {
        openTitle = title;
        openFilters = filters;
        openStarts << startDir;
        ++openCalls;
        if (realFileDialogs) return system_.OpenFileName(parent, title, filters, startDir);
        if (afterChoice) afterChoice();
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString SaveFileName(QWidget* parent, const QString& title, const QStringList& filters,
                         const QString& defaultSuffix, const QString& startPath) override {
        saveTitle = title;
        saveStarts << startPath;
        saveFilters = filters;
        saveSuffix = defaultSuffix;
        if (realFileDialogs)
            return system_.SaveFileName(parent, title, filters, defaultSuffix, startPath);
        if (afterChoice) afterChoice();
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    QString ImageFileName(QWidget* parent, const QString& title, const QStringList& filters,
                          const QString& startDir, QString& filter) override {
        imageTitle = title;
        imageFilters = filters;
        imageStarts << startDir;
        if (realFileDialogs) return system_.ImageFileName(parent, title, filters, startDir, filter);
        if (!imageFilterAnswers.isEmpty()) filter = imageFilterAnswers.takeFirst();
        return imageAnswers.isEmpty() ? QString() : imageAnswers.takeFirst();
    }
    std::optional<QString> AskText(QWidget*, const QString&, const QString& label,
                                   const QString& suggested) override {
        textLabels << label;
        textSuggestions << suggested;
        if (textAnswers.isEmpty()) return suggested;
        const QString answer = textAnswers.takeFirst();
        return answer.isNull() ? std::nullopt : std::optional<QString>(answer);
    }
    bool ConfirmReplace(QWidget*, const QString&, const QString& path) override {
        replaceQuestions << path;
        return replaceAnswer;
    }
    void ShowError(QWidget*, const QString&, const QString& text) override { errors << text; }
    std::optional<int> AskLineNumber(QWidget*, const QString& title, const QString&,
                                     int suggested) override {
        lineTitle = title;
        lineSuggestions << suggested;
        if (lineAnswers.isEmpty()) return std::nullopt;
        const int answer = lineAnswers.takeFirst();
        return answer < 0 ? std::nullopt : std::optional<int>(answer);
    }
    std::optional<RenumberRequest> AskRenumber(QWidget*, const RenumberRequest& suggested,
                                               const RenumberPreviewer& preview) override {
        renumberSuggestions << suggested;
        renumberPreviews << preview(suggested).text;
        if (renumberAnswers.isEmpty()) return std::nullopt;
        const std::optional<RenumberRequest> answer = renumberAnswers.takeFirst();
        if (answer) renumberPreviews << preview(*answer).text;
        return answer;
    }
    std::optional<int> ChooseImageMember(QWidget*, const QString& image,
                                         const QList<ImageChoice>& rows,
                                         const QStringList& notices) override {
        chooserImages << image;
        chooserRows = rows;
        chooserNotices = notices;
        if (memberAnswers.isEmpty()) return std::nullopt;
        const QString answer = memberAnswers.takeFirst();
        // As the chooser: only a row that is there and opens can be chosen.
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].name == answer && rows[i].Opens()) return i;
        return std::nullopt;
    }
    QSize DesktopSize() override { return desktop; }
    QList<QRect> AvailableScreenAreas() override {
        return screens.isEmpty() ? QList<QRect>{QRect(QPoint(0, 0), desktop)} : screens;
    }

    // The file dialogs are the real ones, which the test answers in them as
    // the user does; the questions are still recorded.
    bool realFileDialogs = false;
    QStringList openAnswers;  // "" cancels
    QStringList saveAnswers;
    bool replaceAnswer = false;
    QList<int> lineAnswers;  // -1 cancels
    // RENUM's numbers given in each Renumber dialog; none cancels.
    QList<std::optional<RenumberRequest>> renumberAnswers;
    QList<RenumberRequest> renumberSuggestions;
    // What each Renumber dialog showed: for the numbers suggested, then for
    // those given.
    QStringList renumberPreviews;
    // The image dialog's answers ("" cancels) and the filter chosen in each
    // (none: the one offered first).
    QStringList imageAnswers, imageFilterAnswers;
    QString imageTitle;
    QStringList imageFilters, imageStarts;
    // The text asked for: each answer in turn (a null QString cancels; none
    // left: what is suggested), and what was asked.
    QStringList textAnswers, textLabels, textSuggestions;
    // The member chosen in each image chooser, by name; "" cancels.
    QStringList memberAnswers;
    // Each image the chooser was shown for, and the rows and notices shown last.
    QStringList chooserImages;
    QList<ImageChoice> chooserRows;
    QStringList chooserNotices;
    QList<int> lineSuggestions;
    QString lineTitle;
    QSize desktop{1920, 1080};
    // The screens' available areas; none: the desktop is one screen, all of it free.
    QList<QRect> screens;
    // Runs when a file dialog closes, before the window uses the answer: what
    // happens to the file in between.
    std::function<void()> afterChoice;

    int openCalls = 0;
    QString openTitle, saveTitle, saveSuffix;
    QStringList openFilters, saveFilters, replaceQuestions, errors;
    // Where each open and save dialog started, in order.
    QStringList openStarts, saveStarts;

  private:
    SystemDialogs system_;
};

}  // namespace quillon::test
