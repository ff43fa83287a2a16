#pragma once

#include <QWidget>

namespace company {

/// The program's icon and name, at the head of the windows that come before the main one.
class Banner : public QWidget {
public:
    /// In twips.
    static constexpr double kHeight = 960;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace company
