// The window as a view of the program: user events become model operations, the model shows
// in the widgets, and the keys keep their roles (Tab walk, Enter, Esc, typed characters).

#include <QtTest/qtestspontaneevent.h>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "ui/qt/shared/WindowNote.h"

namespace ombrel::testing {
namespace {

using WindowBehaviour = WindowFixture;

// The Tab stops in order, written out as the window's design lists them.
std::vector<std::string> tabStops(const std::string& chosenOption) {
    std::vector<std::string> stops = {"ddTurn", "txtScore", chosenOption, "ddGame"};
    for (const char* stem :
         {"ddConquest", "dd20K", "dd100K", "ddDiplomatic", "ddDomination", "ddSpace"}) {
        stops.emplace_back(stem);
    }
    stops.emplace_back("txtMaxScore");
    for (const char* stem :
         {"ddConquest", "dd20K", "dd100K", "ddDiplomatic", "ddDomination", "ddSpace"}) {
        stops.push_back(std::string(stem) + "Finish");
    }
    for (int i = 0; i < 20; ++i) {
        stops.push_back("txtTurnScore(" + std::to_string(i) + ")");
    }
    // The plan's button comes last, after the design's stops.
    stops.insert(stops.end(), {"txtOvrGrowth", "cmdCalc", "cmdCancel", "cmdPlan"});
    return stops;
}

TEST_F(WindowBehaviour, TheFocusStartsOnTheCurrentTurn) {
    start();
    EXPECT_EQ(focusName(), "ddTurn");
}

TEST_F(WindowBehaviour, TabVisitsTheStopsInOrderAndShiftTabGoesBack) {
    start();
    for (const std::string chosen : {"optBase", "optFinal"}) {
        SCOPED_TRACE(chosen);
        std::get<OptionButton*>(*model().control(chosen))->choose();
        window->refresh();
        const std::vector<std::string> stops = tabStops(chosen);
        focus("ddTurn");
        for (std::size_t i = 1; i <= stops.size(); ++i) {
            press(Qt::Key_Tab);
            EXPECT_EQ(focusName().toStdString(), stops[i % stops.size()]) << "after Tab " << i;
        }
        for (std::size_t i = stops.size(); i-- > 0;) {
            press(Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(focusName().toStdString(), stops[i]) << "after Shift+Tab from stop " << i + 1;
        }
    }
    EXPECT_EQ(beeps, 0);
}

TEST_F(WindowBehaviour, ChoosingFinalByMouseChoosesItInTheModel) {
    start();
    QTest::mouseClick(widget("optFinal"), Qt::LeftButton);
    EXPECT_TRUE(model().optFinal.value());
    EXPECT_FALSE(model().optBase.value());
    EXPECT_FALSE(widget<QRadioButton>("optBase")->isChecked());
}

// Enter presses Calculate anywhere but on a command button, which it presses instead; Esc
// presses Cancel; a mouse click presses the button clicked.
TEST_F(WindowBehaviour, EnterAndEscPressTheirButtons) {
    struct Case {
        const char* focus;
        Qt::Key key;  // Qt::Key_unknown: a mouse click on the focused button
        int calculates;
        int cancels;
    };
    const Case cases[] = {
        {"txtScore", Qt::Key_Return, 1, 0},   {"txtScore", Qt::Key_Escape, 0, 1},
        {"ddTurn", Qt::Key_Enter, 1, 0},      {"ddConquest", Qt::Key_Return, 1, 0},
        {"optBase", Qt::Key_Return, 1, 0},    {"txtTurnScore(19)", Qt::Key_Escape, 0, 1},
        {"cmdCalc", Qt::Key_Return, 1, 0},    {"cmdCancel", Qt::Key_Return, 0, 1},
        {"cmdCalc", Qt::Key_Escape, 0, 1},    {"cmdCalc", Qt::Key_unknown, 1, 0},
        {"cmdCancel", Qt::Key_unknown, 0, 1},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " key " + std::to_string(c.key));
        int calculates = 0;
        int cancels = 0;
        model().cmdCalc.setClickHandler([&] { ++calculates; });
        model().cmdCancel.setClickHandler([&] { ++cancels; });
        focus(c.focus);
        if (c.key == Qt::Key_unknown) {
            QTest::mouseClick(widget(c.focus), Qt::LeftButton);
        } else {
            press(c.key);
        }
        EXPECT_EQ(calculates, c.calculates);
        EXPECT_EQ(cancels, c.cancels);
    }
    EXPECT_EQ(beeps, 0);
}

TEST_F(WindowBehaviour, AnOpenListTakesEscAndEnterToCloseItself) {
    start();
    int calculates = 0;
    int cancels = 0;
    model().cmdCalc.setClickHandler([&] { ++calculates; });
    model().cmdCancel.setClickHandler([&] { ++cancels; });
    auto* turn = widget<QComboBox>("ddTurn");
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        turn->showPopup();
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), key);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    EXPECT_EQ(calculates, 0);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(model().ddTurn.selectedIndex(), 128);
}

TEST_F(WindowBehaviour, AUserPickRunsTheClickHandlerOnce) {
    start();
    int clicks = 0;
    model().ddTurn.setClickHandler([&] { ++clicks; });
    focus("ddTurn");
    press(Qt::Key_Down);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(model().ddTurn.selectedIndex(), 129);
    EXPECT_EQ(widget<QComboBox>("ddTurn")->currentIndex(), 129);
}

// Picks through the open list, as a mouse would; the finish guard may move the pick.
TEST_F(WindowBehaviour, APickInAFinishListShowsWhereTheGuardLeftIt) {
    struct Case {
        int picked;
        int shown;
        int beeps;
    };
    const Case cases[] = {{300, 300, 0}, {128, 128, 1}, {127, 128, 2}};
    start();
    auto* finish = widget<QComboBox>("dd20KFinish");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        beeps = 0;
        finish->showPopup();
        finish->view()->setCurrentIndex(finish->model()->index(c.picked, 0));
        QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(model().dd20KFinish.selectedIndex(), c.shown);
        EXPECT_EQ(finish->currentIndex(), c.shown);
        EXPECT_EQ(finish->currentText(),
                  QString::fromStdString(model().dd20KFinish.itemText(c.shown)));
        EXPECT_EQ(beeps, c.beeps);
    }
}

TEST_F(WindowBehaviour, AnIndexSetByCodeShowsWithoutRunningAHandlerAgain) {
    start();
    model().ddTurn.setSelectedIndex(540);  // "2050 AD" moves all six finish lists, one beep each
    ASSERT_EQ(beeps, 6);
    window->refresh();
    QTest::qWait(10);
    EXPECT_EQ(widget<QComboBox>("ddTurn")->currentText(), "2050 AD");
    for (const char* name : {"ddConquestFinish", "dd20KFinish", "dd100KFinish",
                             "ddDiplomaticFinish", "ddDominationFinish", "ddSpaceFinish"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(widget<QComboBox>(name)->currentIndex(), 540);
        EXPECT_EQ(widget<QComboBox>(name)->currentText(), "2050 AD");
    }
    EXPECT_EQ(beeps, 6);
}

// A key as the user presses it: `text` is what the platform reports with it.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text = {};
};

void pressKeys(QWidget* target, const std::vector<Key>& keys) {
    for (const Key& k : keys) {
        if (k.text.isNull()) {
            QTest::keyClick(target, k.key, k.modifiers);
        } else {
            QTest::sendKeyEvent(QTest::Click, target, k.key, k.text, k.modifiers);
        }
    }
}

std::vector<Key> typing(const char* text) {
    std::vector<Key> keys;
    for (const char* c = text; *c != '\0'; ++c) {
        keys.push_back({Qt::Key(QChar(*c).toUpper().unicode()), Qt::NoModifier, QString(*c)});
    }
    return keys;
}

std::vector<Key> operator+(std::vector<Key> keys, const std::vector<Key>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// Each key a typing run into a box swallows beeps; the first of its kind says why beside the
// box, until the next key.
TEST_F(WindowBehaviour, TypedCharactersPassTheKeyFilterOrBeepAndSayWhy) {
    const Key pasteAsQTest{Qt::Key_V, Qt::ControlModifier};
    const Key pasteAsX{Qt::Key_V, Qt::ControlModifier, QString(QChar(22))};
    const Key cutAsX{Qt::Key_X, Qt::ControlModifier, QString(QChar(24))};
    const char* const pasteHere = "paste with the context menu's Paste or with Shift+Insert";
    struct Case {
        const char* name;
        const char* box;
        std::vector<Key> keys;
        const char* text;
        int beeps;
        std::string note;  // after the last key
    };
    const std::vector<Case> cases = {
        {"digits pass, a letter beeps", "txtScore", typing("12a"), "12", 1,
         "Score takes digits only: \"a\" is not taken"},
        {"a minus sign beeps", "txtMaxScore", typing("-5"), "5", 1, ""},
        {"the note goes at the next key", "txtTurnScore(7)", typing("2.5"), "25", 1, ""},
        {"a point passes in the growth override", "txtOvrGrowth", typing("2.5"), "2.5", 0, ""},
        {"a run says a swallowed letter once", "txtTurnScore(7)", typing("1a2b"), "12", 2, ""},
        {"backspace passes", "txtScore", typing("12") + std::vector<Key>{{Qt::Key_Backspace}}, "1",
         0, ""},
        {"Delete and Home type nothing", "txtScore",
         typing("123") + std::vector<Key>{{Qt::Key_Home}, {Qt::Key_Delete}}, "23", 0, ""},
        {"paste is swallowed", "txtScore", typing("7") + std::vector<Key>{pasteAsQTest}, "7", 1,
         std::string("Score takes digits only, so Ctrl+V does not paste here: ") + pasteHere},
        {"paste as X types it is swallowed", "txtOvrGrowth",
         typing("7a") + std::vector<Key>{pasteAsX}, "7", 2,
         std::string("Override growth trend takes digits and a point only, so Ctrl+V does not "
                     "paste here: ") +
             pasteHere},
        {"cut is swallowed", "txtTurnScore(0)",
         typing("7") + std::vector<Key>{{Qt::Key_Home, Qt::ShiftModifier}, cutAsX}, "7", 1,
         "Score history 1 takes digits only, so Ctrl+X does not cut here: cut with the context "
         "menu's Cut or with Shift+Delete"},
    };
    start();
    QGuiApplication::clipboard()->setText("99");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beeps = 0;
        auto* box = widget<QLineEdit>(c.box);
        box->clear();
        std::get<TextBox*>(*model().control(c.box))->setText("");
        // A click into the box begins the run.
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(focusName().toStdString(), c.box);
        pressKeys(box, c.keys);
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(std::get<TextBox*>(*model().control(c.box))->text(), c.text);
        EXPECT_EQ(beeps, c.beeps);
        const QLabel* note = window->note().shown();
        EXPECT_EQ(note != nullptr ? note->text().toStdString() : "", c.note);
        if (note != nullptr) {
            EXPECT_EQ(window->note().anchor(), box);
        }
    }
}

// A number box's context menu names no shortcut that the box swallows: Paste names
// Shift+Insert, not Ctrl+V, and Select All, which has no other, none.
TEST_F(WindowBehaviour, ANumberBoxsMenuNamesOnlyShortcutsTheBoxTakes) {
    start();
    for (const char* name : {"txtScore", "txtOvrGrowth", "txtTurnScore(12)"}) {
        SCOPED_TRACE(name);
        QWidget* box = widget(name);
        QContextMenuEvent opening(QContextMenuEvent::Mouse, box->rect().center(),
                                  box->mapToGlobal(box->rect().center()));
        QApplication::sendEvent(box, &opening);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            texts.append(action->text());
            const QString text = action->text();
            EXPECT_FALSE(text.contains("Ctrl+V") || text.contains("Ctrl+C") ||
                         text.contains("Ctrl+X") || text.contains("Ctrl+A") ||
                         text.contains("Ctrl+Z"))
                << text.toStdString();
        }
        EXPECT_TRUE(texts.contains("&Paste\tShift+Ins")) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains("Select All")) << texts.join('|').toStdString();
        menu->close();
    }
}

// Typed text in an edit field changes nothing until Enter or the focus leaves the list; then
// a date selects its turn as a pick would, and anything else beeps and is replaced. Enter goes on
// to Calculate only after a date.
TEST_F(WindowBehaviour, TextTypedIntoAListIsCommittedOnEnterOrFocusOut) {
    struct Case {
        const char* name;
        const char* typed;
        Qt::Key commit;
        const char* shown;  // nullptr: the date selected before typing
        int beeps;
    };
    const Case cases[] = {
        {"a date, on Tab", " 1600 ad ", Qt::Key_Tab, "1600 AD", 0},
        {"a date, on Enter", "1950 AD", Qt::Key_Return, "1950 AD", 0},
        {"no date, on Enter", "abc", Qt::Key_Return, nullptr, 1},
        {"no date, on Tab", "1600 A", Qt::Key_Tab, nullptr, 1},
        {"a date before the current turn", "10 bc", Qt::Key_Tab, "10 AD", 2},
    };
    start();
    auto* finish = widget<QComboBox>("ddSpaceFinish");
    const DropDownList& list = model().ddSpaceFinish;
    int calculates = 0;
    model().cmdCalc.setClickHandler([&] { ++calculates; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        beeps = 0;
        calculates = 0;
        focus("ddSpaceFinish");
        const std::string before = list.itemText(list.selectedIndex());
        finish->lineEdit()->selectAll();
        QTest::keyClicks(finish, c.typed);
        EXPECT_EQ(finish->currentText(), c.typed);
        EXPECT_EQ(list.itemText(list.selectedIndex()), before) << "changed while typing";
        EXPECT_EQ(beeps, 0);

        press(c.commit);
        const std::string shown = c.shown != nullptr ? c.shown : before;
        EXPECT_EQ(list.itemText(list.selectedIndex()), shown);
        EXPECT_EQ(finish->currentIndex(), list.selectedIndex());
        EXPECT_EQ(finish->currentText().toStdString(), shown);
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(calculates, c.commit == Qt::Key_Return && c.shown != nullptr ? 1 : 0);
        // Every beep is said in words beside the list.
        const QLabel* note = window->note().shown();
        ASSERT_EQ(note != nullptr, c.beeps > 0);
        if (note != nullptr) {
            EXPECT_EQ(window->note().anchor(), finish);
            EXPECT_TRUE(note->text().contains(c.shown == nullptr ? "is not a date of the calendar"
                                                                 : "was moved up to it, 10 AD"))
                << note->text().toStdString();
        }
    }
}

// A typed text that is no date, then a mouse click on "Calculate": the click commits the text
// first, which is refused with a beep and a note, and it calculates nothing, as Enter would
// not. The next click calculates with the date the list kept.
TEST_F(WindowBehaviour, ACalculateClickAfterATypedTextThatIsNoDateSaysWhyAndCalculatesNothing) {
    start();
    focus("txtScore");
    pressKeys(widget("txtScore"), typing("1000"));
    auto* finish = widget<QComboBox>("ddSpaceFinish");
    focus("ddSpaceFinish");
    finish->lineEdit()->selectAll();
    QTest::keyClicks(finish, "1850");
    QTest::mouseClick(widget("cmdCalc"), Qt::LeftButton);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(model().lblBaseScore.caption(), "");
    const QLabel* note = window->note().shown();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(window->note().anchor(), finish);
    EXPECT_TRUE(note->text().startsWith("\"1850\" is not a date of the calendar"));
    EXPECT_TRUE(note->text().contains("the nearest is 1850 AD")) << note->text().toStdString();
    EXPECT_EQ(finish->currentText().toStdString(),
              model().ddSpaceFinish.itemText(model().ddSpaceFinish.selectedIndex()));

    QTest::mouseClick(widget("cmdCalc"), Qt::LeftButton);
    EXPECT_EQ(window->note().shown(), nullptr);
    EXPECT_EQ(model().lblBaseScore.caption(), "1000");
    EXPECT_EQ(beeps, 1);
}

// The note stays while nothing happens and goes with the next key, mouse press or wheel turn.
TEST_F(WindowBehaviour, ANoteStaysUntilTheNextAction) {
    start();
    const auto refuse = [&] {
        focus("txtMaxScore");
        widget<QLineEdit>("txtMaxScore")->selectAll();
        pressKeys(widget("txtMaxScore"), typing("0"));
        focus("txtScore");
        pressKeys(widget("txtScore"), typing("1"));
        QTest::mouseClick(widget("cmdCalc"), Qt::LeftButton);
        ASSERT_NE(window->note().shown(), nullptr);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"a key", [&] { press(Qt::Key_End); }},
        {"a mouse press", [&] { QTest::mouseClick(widget("lblBaseScore"), Qt::LeftButton); }},
        {"a wheel turn",
         [&] {
             QWidget* over = widget("txtScore");
             const QPoint at = over->rect().center();
             QWheelEvent wheel(at, over->mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QSpontaneKeyEvent::setSpontaneous(&wheel);
             qApp->notify(over, &wheel);
         }},
    };
    for (const auto& [name, action] : actions) {
        SCOPED_TRACE(name);
        refuse();
        QTest::mouseMove(widget("lblConquestScore"));
        QTest::qWait(100);
        EXPECT_NE(window->note().shown(), nullptr);
        action();
        EXPECT_EQ(window->note().shown(), nullptr);
        EXPECT_FALSE(model().note().has_value());
    }
}

// Opening a list's popup, the first time as any later time, neither commits nor drops the text
// typed into its edit field; leaving the field then commits it.
TEST_F(WindowBehaviour, OpeningThePopupKeepsTheTypedText) {
    start();
    auto* finish = widget<QComboBox>("ddSpaceFinish");
    const int before = model().ddSpaceFinish.selectedIndex();
    focus("ddSpaceFinish");
    finish->lineEdit()->selectAll();
    QTest::keyClicks(finish, "1601 A");
    for (const int opening : {1, 2}) {
        SCOPED_TRACE(opening);
        press(Qt::Key_F4);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        // The offscreen platform leaves the closed popup the active window; a window system
        // gives the window its focus back.
        window->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_EQ(focusName(), "ddSpaceFinish");
        EXPECT_EQ(finish->currentText(), "1601 A");
        EXPECT_EQ(model().ddSpaceFinish.selectedIndex(), before);
        EXPECT_EQ(beeps, 0);
    }
    press(Qt::Key_Tab);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(finish->currentText().toStdString(), model().ddSpaceFinish.itemText(before));
}

// The wheel over a list that has no focus changes nothing: it used to pick another game, which
// replaces the dates and the maximum score the user had set. Over the focused list it picks.
TEST_F(WindowBehaviour, TheWheelPicksOnlyInTheFocusedList) {
    struct Case {
        const char* list;
        bool focused;
        int moves;  // by how many items the wheel notch moves the selection
    };
    const Case cases[] = {
        {"ddGame", false, 0},
        {"ddConquestFinish", false, 0},
        {"ddTurn", true, -1},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        focus(c.focused ? c.list : "txtScore");
        auto* list = widget<QComboBox>(c.list);
        const DropDownList& shown = *std::get<DropDownList*>(*model().control(c.list));
        const int before = shown.selectedIndex();
        // One notch up, as the window system delivers it, to whatever lies under the pointer.
        const QPoint at = list->rect().center();
        QWidget* under = list->childAt(at) != nullptr ? list->childAt(at) : list;
        QWheelEvent wheel(under->mapFrom(list, at), list->mapToGlobal(at), {}, {0, 120},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(under, &wheel);
        EXPECT_EQ(focusName().toStdString(), c.focused ? c.list : "txtScore");
        EXPECT_EQ(shown.selectedIndex(), before + c.moves);
        EXPECT_EQ(list->currentIndex(), before + c.moves);
        // A turn that picks nothing says why beside the list.
        const QLabel* note = window->note().shown();
        EXPECT_EQ(note != nullptr, !c.focused);
        if (note != nullptr) {
            EXPECT_EQ(window->note().anchor(), list);
            EXPECT_TRUE(note->text().startsWith("the wheel picks in a list only while"));
        }
    }
    EXPECT_EQ(beeps, 0);
}

// A refused Calculate beeps, moves the focus to the control at fault and says why beside it
// until the next key press; the results stay.
TEST_F(WindowBehaviour, ARefusedCalculateSaysWhyBesideTheControlAtFault) {
    struct Case {
        const char* box;
        const char* typed;
        const char* atFault;
        const char* reason;
    };
    const Case cases[] = {
        {"txtTurnScore(0)", "1000", "txtTurnScore(1)", "a growth trend needs a second score here"},
        {"txtMaxScore", "0", "txtMaxScore", "the maximum score must not be 0"},
    };
    start();
    focus("txtScore");
    pressKeys(widget("txtScore"), typing("5000"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atFault);
        beeps = 0;
        focus(c.box);
        widget<QLineEdit>(c.box)->selectAll();
        pressKeys(widget(c.box), typing(c.typed));
        const QString ownDescription = widget(c.atFault)->accessibleDescription();
        QTest::mouseClick(widget("cmdCalc"), Qt::LeftButton);
        EXPECT_EQ(beeps, 1);
        EXPECT_EQ(focusName().toStdString(), c.atFault);
        EXPECT_EQ(model().lblBaseScore.caption(), "");
        const QLabel* hint = window->note().shown();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text().toStdString(), c.reason);
        QWidget* atFault = widget(c.atFault);
        EXPECT_EQ(hint->pos(), atFault->mapToGlobal(QPoint(0, atFault->height())));
        // What a screen reader reads with the control, while the note shows.
        EXPECT_EQ(atFault->accessibleDescription().toStdString(), c.reason);
        press(Qt::Key_Right);
        EXPECT_EQ(window->note().shown(), nullptr);
        EXPECT_EQ(atFault->accessibleDescription(), ownDescription);
        focus(c.box);
        widget<QLineEdit>(c.box)->selectAll();
        press(Qt::Key_Delete);
    }
}

// The lists read the model's items in place: new items show once the window is refreshed,
// decoded as the window shows every text of the data file.
TEST_F(WindowBehaviour, ListsShowTheModelsItemsAfterTheyChange) {
    start();
    for (const char* name : {"ddGame", "ddSpaceFinish"}) {
        SCOPED_TRACE(name);
        DropDownList& list = *std::get<DropDownList*>(*model().control(name));
        list.setClickHandler({});
        list.clear();
        list.append("First");
        list.append("Caf\xE9");
        list.setSelectedIndex(1);
        window->refresh();
        auto* combo = widget<QComboBox>(name);
        ASSERT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->itemText(0), "First");
        EXPECT_EQ(combo->itemText(1), QString::fromUtf8("Caf\u00E9"));
        EXPECT_EQ(combo->currentIndex(), 1);
        EXPECT_EQ(combo->currentText(), QString::fromUtf8("Caf\u00E9"));
    }
}

}  // namespace
}  // namespace ombrel::testing
