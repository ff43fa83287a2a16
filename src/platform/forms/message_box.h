#pragma once

#include <QString>

/// Message boxes. Their text is plain, whatever it holds; without a title they show the program's.
namespace forms {

/// The sign beside a message's text: a stop sign for a failure that ended what the operator asked for.
enum class Icon { None, CriticalStop };

void showMessage(const QString& text, const QString& title = {}, Icon icon = Icon::None);

/// Shows why a handler failed, under the title set by setFailureTitle().
void showFailure(const QString& text);
void setFailureTitle(const QString& title);

enum class Answer { Yes, No, Dismissed };

/// Asks with Yes and No. Enter gives the answer that stands, Y answers Yes and N No; Esc and the close button
/// dismiss the question. No stands where a slip of Enter would lose what cannot be had back.
Answer askYesNo(const QString& text, const QString& title = {}, Answer standing = Answer::Yes);

inline bool confirm(const QString& text, const QString& title = {}) {
    return askYesNo(text, title) == Answer::Yes;
}

} // namespace forms
