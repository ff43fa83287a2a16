#pragma once

#include <QMdiArea>

namespace forms {

class Form;

/// The area of the main window in which child windows open.
class Workspace : public QMdiArea {
public:
    explicit Workspace(QWidget* parent);

    /// Puts a form into a frame with a title bar and a close button; the frame owns it.
    void adopt(Form& form);
    /// The pixels that a form can have without reaching beyond the area.
    QSize roomFor(Form& form) const;
};

} // namespace forms
