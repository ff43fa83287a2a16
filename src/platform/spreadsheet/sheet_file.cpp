#include "platform/spreadsheet/sheet_file.h"

#include "platform/desktop/paths.h"

#include <QFile>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

#include <dlfcn.h>
#include <xlsxwriter.h>
#include <zlib.h>

namespace spreadsheet {

/// What the zip library answers when it cannot go on.
constexpr int kZipInternalError = -104;

namespace {

/// The sheet's columns, as Calc has them: A to AMJ.
constexpr int kMostColumns = 1024;
constexpr double kPointsPerInch = 72;
/// The font in which Calc's digits are kDigitPoints wide, which the file names as the font that Excel
/// measures its columns by, of the same width.
constexpr auto kStandardFont = "Arial";
constexpr double kStandardFontSize = 10;
constexpr double kStandardRowPoints = 12.8;
constexpr double kStandardColumnDigits = 11.53;
/// The room at a cell's edges, 5 pixels of 7 to a digit.
constexpr double kEdgesInDigits = 5.0 / 7;
/// The file's code for the paper.
constexpr quint8 kA4 = 9;
constexpr size_t kBatchSize = 2000;
constexpr size_t kWaitingBatches = 2;
constexpr auto kPauseEvery = std::chrono::milliseconds(50);

/// What a cell's format is made of, all of it settled.
struct Look {
    QString numberFormat;
    Align align = Align::Standard;
    bool shrinkToFit = false;
    std::optional<Line> top, bottom, left, right;

    auto key() const {
        const auto edge = [](const std::optional<Line>& line) {
            return line ? std::tuple(line->points, line->colour) : std::tuple(-1.0, 0U);
        };
        return std::tuple(numberFormat, align, shrinkToFit, edge(top), edge(bottom), edge(left), edge(right));
    }
    bool operator<(const Look& other) const { return key() < other.key(); }
};

Look over(Look look, const Style& style) {
    look.numberFormat = style.numberFormat.value_or(look.numberFormat);
    look.align = style.align.value_or(look.align);
    look.shrinkToFit = style.shrinkToFit.value_or(look.shrinkToFit);
    for (auto [edge, given] : {std::pair(&look.top, &style.top), std::pair(&look.bottom, &style.bottom),
                               std::pair(&look.left, &style.left), std::pair(&look.right, &style.right)}) {
        if (*given)
            *edge = *given;
    }
    return look;
}

bool isPlain(const Style& style) {
    return !style.numberFormat && !style.align && !style.shrinkToFit && !style.top && !style.bottom &&
           !style.left && !style.right;
}

quint8 alignmentOf(Align align) {
    switch (align) {
    case Align::Left: return LXW_ALIGN_LEFT;
    case Align::Centre: return LXW_ALIGN_CENTER;
    case Align::Right: return LXW_ALIGN_RIGHT;
    case Align::Standard: break;
    }
    return LXW_ALIGN_NONE;
}

/// The thinnest of the file's continuous lines that is at least as wide.
quint8 borderOf(const Line& line) {
    if (line.points <= 1)
        return LXW_BORDER_THIN;
    return line.points <= 2 ? LXW_BORDER_MEDIUM : LXW_BORDER_THICK;
}

lxw_color_t colourOf(const Line& line) {
    // The library takes 0 for no colour at all.
    return line.colour == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : line.colour;
}

/// A cell's value as the library takes it: a text in UTF-8.
using Written = std::variant<std::monostate, double, QByteArray>;

/// The library's side of the file, which only the writer's own thread touches.
struct Book {
    QString path;
    QString unfinished;
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    std::map<Look, lxw_format*> formats;
    /// Of each column from 1 on, its look and its format.
    std::vector<std::pair<Look, lxw_format*>> columns;

    Error failure(const QString& why) const { return Error(path + " could not be written: " + why); }
    void check(lxw_error error) const {
        switch (error) {
        case LXW_NO_ERROR: return;
        case LXW_ERROR_CREATING_XLSX_FILE:
        case LXW_ERROR_CREATING_TMPFILE:
            throw failure(QStringLiteral("the folder may be missing, full or protected."));
        default: throw failure(QString::fromUtf8(lxw_strerror(error)));
        }
    }

    lxw_format* formatOf(const Look& look) {
        if (const auto found = formats.find(look); found != formats.end())
            return found->second;
        lxw_format* format = workbook_add_format(book);
        format_set_font_name(format, kStandardFont);
        format_set_font_size(format, kStandardFontSize);
        if (!look.numberFormat.isEmpty())
            format_set_num_format(format, look.numberFormat.toUtf8().constData());
        format_set_align(format, alignmentOf(look.align));
        if (look.shrinkToFit)
            format_set_shrink(format);
        const std::tuple<const std::optional<Line>&, void (*)(lxw_format*, quint8),
                         void (*)(lxw_format*, lxw_color_t)>
            edges[] = {{look.top, format_set_top, format_set_top_color},
                       {look.bottom, format_set_bottom, format_set_bottom_color},
                       {look.left, format_set_left, format_set_left_color},
                       {look.right, format_set_right, format_set_right_color}};
        for (const auto& [line, setStyle, setColour] : edges) {
            if (line) {
                setStyle(format, borderOf(*line));
                setColour(format, colourOf(*line));
            }
        }
        return formats.emplace(look, format).first->second;
    }
    std::pair<Look, lxw_format*>& columnOf(int column) {
        if (column > static_cast<int>(columns.size()))
            columns.resize(column, {Look(), nullptr});
        return columns[column - 1];
    }

    void setColumn(int column, double characters, const Style& style) {
        const Look look = over(Look(), style);
        lxw_format* format = formatOf(look);
        columnOf(column) = {look, format};
        lxw_row_col_options hidden{.hidden = LXW_TRUE, .level = 0, .collapsed = LXW_FALSE};
        const auto index = static_cast<lxw_col_t>(column - 1);
        // The library adds the room that a cell leaves at its edges, and Calc counts it in the width.
        check(characters > 0
                  ? worksheet_set_column(sheet, index, index, std::max(characters - kEdgesInDigits, 0.0),
                                         format)
                  : worksheet_set_column_opt(sheet, index, index, LXW_DEF_COL_WIDTH, format, &hidden));
    }

    void writeRow(int row, std::span<const Written> cells, const Style& style) {
        const bool plain = isPlain(style);
        const auto at = static_cast<lxw_row_t>(row - 1);
        for (int column = 1; column <= static_cast<int>(cells.size()); ++column) {
            const Written& value = cells[column - 1];
            if (plain && std::holds_alternative<std::monostate>(value))
                continue;
            const auto& [look, columnFormat] = columnOf(column);
            lxw_format* format = plain ? columnFormat : formatOf(over(look, style));
            const auto index = static_cast<lxw_col_t>(column - 1);
            if (const auto* number = std::get_if<double>(&value))
                check(worksheet_write_number(sheet, at, index, *number, format));
            else if (const auto* text = std::get_if<QByteArray>(&value))
                check(worksheet_write_string(sheet, at, index, text->constData(), format));
            else
                check(worksheet_write_blank(sheet, at, index, format));
        }
    }

    void merge(Range range) {
        // Without a value or a format the library writes no cell, and only notes the range.
        check(worksheet_merge_range(sheet, static_cast<lxw_row_t>(range.first.row - 1),
                                    static_cast<lxw_col_t>(range.first.column - 1),
                                    static_cast<lxw_row_t>(range.last.row - 1),
                                    static_cast<lxw_col_t>(range.last.column - 1), "", nullptr));
    }

    void setPageSetup(const PageSetup& setup) {
        worksheet_set_paper(sheet, kA4);
        if (setup.landscape)
            worksheet_set_landscape(sheet);
        else
            worksheet_set_portrait(sheet);
        worksheet_set_margins(sheet, setup.leftMargin / kPointsPerInch, setup.rightMargin / kPointsPerInch,
                              setup.topMargin / kPointsPerInch, setup.bottomMargin / kPointsPerInch);
        if (setup.centredHorizontally)
            worksheet_center_horizontally(sheet);
        // On the screen as well as on paper.
        worksheet_gridlines(sheet, setup.gridlines ? LXW_SHOW_ALL_GRIDLINES : LXW_SHOW_SCREEN_GRIDLINES);
    }

    void save() {
        // Those beyond have the width of a new sheet's columns in Calc.
        if (const auto first = static_cast<lxw_col_t>(columns.size()); first < kMostColumns)
            check(worksheet_set_column(sheet, first, kMostColumns - 1, kStandardColumnDigits - kEdgesInDigits,
                                       nullptr));
        const lxw_error error = workbook_close(std::exchange(book, nullptr));
        if (error != LXW_NO_ERROR) {
            QFile::remove(unfinished);
            check(error);
        }
        if (std::rename(QFile::encodeName(unfinished), QFile::encodeName(path)) != 0) {
            const int why = errno;
            QFile::remove(unfinished);
            throw failure(qt_error_string(why));
        }
    }
};

/// Told at once, since the writer's thread would only tell it later.
void checkPlace(const Book& book, int row, int column) {
    if (row < 1 || row > kMostRows || column < 1 || column > kMostColumns)
        throw book.failure(QStringLiteral("no sheet has a cell in row %1, column %2.").arg(row).arg(column));
}

} // namespace

/// The sheet is written on a thread of its own, which takes the work in batches, so that the caller can
/// make the next rows meanwhile. At most two batches wait, so that the memory stays small.
struct SheetFile::State {
    using Task = std::function<void(Book&)>;

    Book book;
    std::vector<Task> pending;

    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::vector<Task>> batches;
    bool busy = false;
    bool ending = false;
    std::exception_ptr failure;
    std::thread writer;

    void post(Task task) {
        pending.push_back(std::move(task));
        if (pending.size() >= kBatchSize)
            handOver();
    }
    void handOver() {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return batches.size() < kWaitingBatches || failure; });
        if (failure)
            std::rethrow_exception(failure);
        batches.push_back(std::exchange(pending, {}));
        changed.notify_all();
    }
    /// Waits for the writer to finish what it was given, pausing every so often.
    void drain(const std::function<void()>& pause) {
        handOver();
        std::unique_lock guard(lock);
        while (!changed.wait_for(guard, kPauseEvery, [&] { return (batches.empty() && !busy) || failure; })) {
            if (pause) {
                guard.unlock();
                pause();
                guard.lock();
            }
        }
        if (failure)
            std::rethrow_exception(failure);
    }

    void run() {
        std::unique_lock guard(lock);
        for (;;) {
            changed.wait(guard, [&] { return !batches.empty() || ending; });
            if (batches.empty())
                return;
            std::vector<Task> batch = std::move(batches.front());
            batches.pop_front();
            // After a failure nothing more is written, least of all the file.
            if (failure) {
                changed.notify_all();
                continue;
            }
            busy = true;
            changed.notify_all();
            guard.unlock();
            std::exception_ptr failed;
            try {
                for (const Task& task : batch)
                    task(book);
            } catch (...) {
                failed = std::current_exception();
            }
            guard.lock();
            busy = false;
            if (failed && !failure)
                failure = failed;
            changed.notify_all();
        }
    }
};

SheetFile::SheetFile(const QString& path) : m_state(std::make_unique<State>()) {
    Book& book = m_state->book;
    book.path = path;
    book.unfinished = desktop::unfinishedPath(path);
    lxw_workbook_options options{.constant_memory = LXW_TRUE, .tmpdir = nullptr, .use_zip64 = LXW_TRUE};
    book.book = workbook_new_opt(QFile::encodeName(book.unfinished).constData(), &options);
    book.sheet = book.book ? workbook_add_worksheet(book.book, nullptr) : nullptr;
    if (!book.sheet) {
        if (book.book)
            lxw_workbook_free(book.book);
        throw book.failure(QStringLiteral("there is no memory for it."));
    }
    // The sheet keeps the look of one that Calc begins: its standard font, and the rows' height in it.
    format_set_font_name(STAILQ_FIRST(book.book->formats), kStandardFont);
    format_set_font_size(STAILQ_FIRST(book.book->formats), kStandardFontSize);
    worksheet_set_default_row(book.sheet, kStandardRowPoints, LXW_FALSE);
    m_state->writer = std::thread([state = m_state.get()] { state->run(); });
}

SheetFile::~SheetFile() {
    {
        const std::lock_guard guard(m_state->lock);
        m_state->ending = true;
        m_state->batches.clear();
        m_state->changed.notify_all();
    }
    m_state->writer.join();
    if (m_state->book.book)
        lxw_workbook_free(m_state->book.book);
}

void SheetFile::setColumn(int column, double characters, const Style& style) {
    checkPlace(m_state->book, 1, column);
    m_state->post([=](Book& book) { book.setColumn(column, characters, style); });
}

void SheetFile::writeRow(int row, std::span<const CellValue> cells, const Style& style) {
    checkPlace(m_state->book, row, std::max(static_cast<int>(cells.size()), 1));
    // Encoded here, which leaves the writer's thread less to do.
    std::vector<Written> written(cells.size());
    for (size_t column = 0; column < cells.size(); ++column) {
        if (const auto* number = std::get_if<double>(&cells[column]))
            written[column] = *number;
        else if (const auto* text = std::get_if<QString>(&cells[column]))
            written[column] = text->toUtf8();
    }
    m_state->post(
        [row, written = std::move(written), style](Book& book) { book.writeRow(row, written, style); });
}

void SheetFile::merge(Range range) {
    checkPlace(m_state->book, range.first.row, range.first.column);
    checkPlace(m_state->book, range.last.row, range.last.column);
    m_state->post([=](Book& book) { book.merge(range); });
}

void SheetFile::setPageSetup(const PageSetup& setup) {
    m_state->post([=](Book& book) { book.setPageSetup(setup); });
}

void SheetFile::save(const std::function<void()>& pause) {
    m_state->post([](Book& book) { book.save(); });
    m_state->drain(pause);
}

} // namespace spreadsheet

// The library packs the file at zlib's default level, which takes most of the time that a large sheet takes,
// and offers no way to choose another. So the one call through which it begins each part of the file is
// taken here, ahead of the zip library's own, and passed on at the fastest level: that packs a sheet of
// 700,000 rows in a third of the time, into a file a third larger. The library's undefined reference finds
// this definition first, since a program's own symbols come before those of the libraries that it loads.
extern "C" int zipOpenNewFileInZip4_64(void* file, const char* name, const void* info, const void* localExtra,
                                       unsigned localExtraSize, const void* globalExtra,
                                       unsigned globalExtraSize, const char* comment, int method, int level,
                                       int raw, int windowBits, int memoryLevel, int strategy,
                                       const char* password, unsigned long crc, unsigned long versionMadeBy,
                                       unsigned long flagBase, int zip64) {
    using Open = decltype(&zipOpenNewFileInZip4_64);
    static const auto passOn = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "zipOpenNewFileInZip4_64"));
    if (!passOn)
        return spreadsheet::kZipInternalError;
    if (method == Z_DEFLATED && level == Z_DEFAULT_COMPRESSION)
        level = Z_BEST_SPEED;
    return passOn(file, name, info, localExtra, localExtraSize, globalExtra, globalExtraSize, comment, method,
                  level, raw, windowBits, memoryLevel, strategy, password, crc, versionMadeBy, flagBase,
                  zip64);
}
