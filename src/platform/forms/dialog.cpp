#include "platform/forms/dialog.h"

#include "platform/forms/application.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QScopedValueRollback>
#include <QToolButton>

namespace forms {
namespace {

Dialog* frontDialog = nullptr;
std::function<void(Dialog&)> dialogObserver;

/// The window over which a dialog of this size can lie, if there is one.
QWidget* hostFor(QSize size) {
    QWidgetList windows = QApplication::topLevelWidgets();
    windows.prepend(QApplication::activeWindow());
    for (QWidget* window : std::as_const(windows)) {
        if (window && window->isVisible() && window->windowType() != Qt::Popup &&
            window->rect().contains(QRect({}, size)))
            return window;
    }
    return nullptr;
}

/// The dialog under a title bar with a close button.
QWidget* framed(Dialog& dialog) {
    auto* frame = new QWidget;
    fillBackground(*frame, colour::Accent);
    auto* title = new QLabel(dialog.caption());
    title->setTextFormat(Qt::PlainText);
    auto* close = new QToolButton;
    close->setText(QStringLiteral("\u00d7"));
    close->setFocusPolicy(Qt::NoFocus);
    QObject::connect(close, &QToolButton::clicked, &dialog, &Dialog::dismiss);
    for (QWidget* part : std::initializer_list<QWidget*>{title, close})
        part->setStyleSheet(
            QStringLiteral("color: white; font-weight: bold; border: none; padding: 4px 8px"));

    auto* layout = new QGridLayout(frame);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(title, 0, 0);
    layout->addWidget(close, 0, 1);
    layout->addWidget(&dialog, 1, 0, 1, 2);
    return frame;
}

/// Dims the host and keeps the mouse from it.
class Veil : public QWidget {
public:
    Veil(QWidget& host, QWidget* content) : QWidget(&host) {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(27, 27, 47, 48));
        setPalette(colours);
        setAutoFillBackground(true);
        setAttribute(Qt::WA_NoMousePropagation);
        auto* layout = new QGridLayout(this);
        layout->setContentsMargins({});
        layout->addWidget(content, 0, 0, Qt::AlignCenter);
        setGeometry(host.rect());
        host.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
};

} // namespace

void Dialog::exec() {
    constexpr QSize kFrameRoom(8, 40);
    QWidget* host = hostFor(size() + kFrameRoom);
    // While another program has the keyboard, as when the one that showed a file has just gone, Qt knows of
    // no focused control; the window still knows which of its own has the focus, and gives it back.
    const QPointer<QWidget> focusBefore = QApplication::focusWidget() ? QApplication::focusWidget()
                                          : host                      ? host->focusWidget()
                                                                      : nullptr;
    const std::unique_ptr<QWidget> veil(host ? new Veil(*host, framed(*this)) : nullptr);
    if (!host) {
        setWindowFlag(Qt::Dialog);
        setWindowModality(Qt::ApplicationModal);
        setAttribute(Qt::WA_QuitOnClose, false);
    }

    QEventLoop waiting;
    const QScopedValueRollback isWaiting(m_waiting, &waiting);
    const QScopedValueRollback inFront(frontDialog, this);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    (veil ? veil.get() : this)->show();
    restoreFocus();
    if (dialogObserver)
        dialogObserver(*this);
    Application::releaseKeys();
    waiting.exec();
    Application::releaseKeys();

    QApplication::restoreOverrideCursor();
    if (focusBefore)
        focusBefore->setFocus(Qt::OtherFocusReason);
    else if (host)
        host->setFocus();
    // The caller owns the dialog; the veil must not take it along.
    setParent(nullptr);
    hide();
}

void Dialog::dismiss() {
    m_dismissed = true;
    if (m_waiting)
        m_waiting->quit();
}

Dialog* Dialog::current() {
    return frontDialog;
}

void Dialog::observe(std::function<void(Dialog&)> observer) {
    dialogObserver = std::move(observer);
}

bool Dialog::takesKey(QWidget& control, const QKeyEvent& event) {
    if (!event.matches(QKeySequence::Copy))
        return Form::takesKey(control, event);
    QApplication::clipboard()->setText(message());
    return true;
}

bool Dialog::intercepts(QObject* receiver, QEvent* event) {
    if (!receiver->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(receiver);
    switch (event->type()) {
    case QEvent::ShortcutOverride: event->accept(); return true;
    case QEvent::Close:
        if (widget == this)
            dismiss();
        event->ignore();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (isAncestorOf(widget))
            return false;
        QApplication::sendEvent(focusWidget() ? focusWidget() : this, event);
        return true;
    default: return false;
    }
}

} // namespace forms
