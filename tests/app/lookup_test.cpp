/*
 * Checks the lookup list that a window opens with F1: what typing finds, what a choice puts back
 * in the box, and what happens when the list is empty or cannot be read. A small calling window
 * owns the query, and the tests change it before pressing F1. Keys go to the lookup while it is
 * open and to the caller's box once it has closed.
 */
#include "app/lookup_window.h"
#include "support/window_test.h"

using app::FRMHLP;
using app::HelpKind;

namespace {

struct Caller : app::ChildWindow {
    Caller() : ChildWindow("Caller", {4000, 2000}, Menus::MastersAndUtilities) {
        addBox({0, {120, 120, 1500, 375}, forms::KeyFilter::Code});
    }
    bool boxKeyDown(int, int key) override {
        if (key == Qt::Key_F1)
            app::openLookup(lookup);
        return false;
    }

    // Read at the moment F1 is pressed, so a test can replace all of it or one field in an open
    // window.
    app::Lookup lookup{
        HelpKind::TwoFields, "ACC_CD", "ACC_NAME", {}, "ACCOUNT WHERE GROUP_CD = 85 ORDER BY ACC_CD",
        {1000, 3000}};
};

class Lookup : public support::WindowTest {
protected:
    Lookup() {
        int number = 0;
        for (const char* name : {"Ram Stores", "SRI RAMA", "100% COTTON", "D'SOUZA [GOA]", "5*STAR"})
            support::addParty(books(), {"A0000" + QString::number(++number), name});
        app::showWindow<Caller>();
    }

    // Names the rows by the last digit of their codes: "12" stands for A00001 and A00002, in that
    // order.
    static QString shownCodes() {
        const forms::Grid& list = window<FRMHLP>().list();
        QString lastDigits;
        for (int row = 0; row < list.rowCount(); ++row)
            lastDigits += list.cellText(row, 0).back();
        return lastDigits;
    }
};

TEST_F(Lookup, WhatIsTypedIsAPlainValue) {
    // Text is found anywhere in the name and in either case, so "ram" gives both Ram Stores and
    // SRI RAMA. The signs that SQL patterns or quoting treat specially must match only themselves:
    // "_" finds nothing, though as a wildcard it would find every row.
    const std::pair<QString, QString> cases[] = {{"ram", "12"}, {"rama\b", "12"}, {"x\b", "12345"},
                                                 {"%", "3"},    {"'", "4"},       {"[g", "4"},
                                                 {"*", "5"},    {"_", ""}};
    for (const auto& [keys, codes] : cases) {
        press(Qt::Key_F1);
        type(keys);
        EXPECT_EQ(shownCodes(), codes) << keys.toStdString();
        type("\x1b");
    }
    EXPECT_EQ(focusedText(), "");
}

TEST_F(Lookup, TheChoiceReplacesTheBoxsTextBeforeTheNextKey) {
    app::gLastAccCode = "a00003";
    type("old");
    press(Qt::Key_F1);
    EXPECT_EQ(app::gOpenForms, 1);
    // The list opens on the last account used, A00003 whatever its case, so one step down reaches
    // A00004.
    press(Qt::Key_Down);
    type("\n-x");
    EXPECT_EQ(focusedText(), "A00004-X");

    press(Qt::Key_F1);
    // With no row left to choose, Enter closes the list and keeps the box's text.
    type("nobody\n");
    EXPECT_EQ(focusedText(), "A00004-X");
    EXPECT_EQ(forms::loadedForm<FRMHLP>(), nullptr);
}

TEST_F(Lookup, OneFieldListsTheValuesThatAreNotEmptyOnce) {
    // Several accounts share AHMEDABAD and the others are empty, so one row proves both rules.
    books().execute("UPDATE ACCOUNT SET AREA = IIf(GROUP_CD = 85, 'AHMEDABAD', '')");
    window<Caller>().lookup = {HelpKind::OneField, "area", {}, {}, "ACCOUNT", {3000}};
    press(Qt::Key_F1);
    EXPECT_EQ(window<FRMHLP>().list().rowCount(), 1);
    type("med\n");
    EXPECT_EQ(focusedText(), "AHMEDABAD");
}

TEST_F(Lookup, AListThatCannotBeReadLeavesTheCallerAtWork) {
    window<Caller>().lookup.from = "NOWHERE";
    press(Qt::Key_F1);
    EXPECT_EQ(takeMessages().size(), 1);
    type("on");
    EXPECT_EQ(focusedText(), "ON");
}

} // namespace
