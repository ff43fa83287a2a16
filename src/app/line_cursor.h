#pragma once

#include <algorithm>
#include <vector>

namespace app {

/// The lines of the voucher in hand, and the place of the one in the entry boxes. The cursor stands on a
/// line, which storing replaces, or past the last one, where storing adds a line.
///
/// These lines are what the window shows and what the save writes, so another running copy of the program
/// cannot change them.
template <class Line>
class LineCursor {
public:
    const std::vector<Line>& lines() const { return m_lines; }
    int count() const { return static_cast<int>(m_lines.size()); }
    int position() const { return m_position; }
    /// The line under the cursor; null past the last one.
    const Line* current() const { return m_position < count() ? &m_lines[m_position] : nullptr; }

    /// Takes a voucher's lines, or none, and stands on the first.
    void reset(std::vector<Line> lines = {}) {
        m_lines = std::move(lines);
        m_position = 0;
    }

    void moveTo(int position) { m_position = std::clamp(position, 0, count()); }
    void moveNext() { moveTo(m_position + 1); }
    void movePrevious() { moveTo(m_position - 1); }

    /// Stores a line at the cursor and steps to the next place.
    void store(Line line) {
        if (current())
            m_lines[m_position] = std::move(line);
        else
            m_lines.push_back(std::move(line));
        ++m_position;
    }

    /// Removes the line under the cursor, if there is one; the next line takes its place.
    void remove() {
        if (current())
            m_lines.erase(m_lines.begin() + m_position);
    }

private:
    std::vector<Line> m_lines;
    int m_position = 0;
};

} // namespace app
