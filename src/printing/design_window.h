#pragma once

#include "app/window.h"

namespace printing {

/// A page picture, as large as fits without being distorted.
class Preview : public QWidget {
public:
    using QWidget::QWidget;

    /// A file that is missing or cannot be read leaves the preview empty.
    void load(const QString& path);
    bool isEmpty() const { return m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

/// The window that shows the print designs, and sets those of the invoice, the quotation and the challan.
class VSETFRM : public app::ChildWindow {
public:
    VSETFRM();

    const Preview& preview() const { return *Image1; }

protected:
    void Form_Load() override;
    bool Form_KeyDown(int key) override;
    bool boxKeyDown(int box, int key) override;

private:
    void VIEWDSGN_Click(int index);
    void ShowPrintFormatRow(const db::Row& layout);
    /// `kind` counts the three number boxes from 0. A refused number is replaced by the kind's first design.
    bool checkDesignNumber(size_t kind);
    void cmdsetvset_Click();

    Preview* Image1;
};

} // namespace printing
