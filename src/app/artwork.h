#pragma once

#include <QIcon>
#include <QWidget>

/// The program's pictures. They are drawn rather than stored, so that they are crisp on every screen.
namespace app {

enum class Picture { Program, Party, Item, Invoice, Quotation, Lorry, Chart, Table, Envelope, Video };

QIcon icon(Picture picture);

/// The main window's background: the program's name on a page of a ledger.
class Background : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace app
