/*
 * Compares the real widgets with the descriptions they are meant to follow, so a change on one
 * side alone fails here. The first test gets a row for each described control, finds the widget by
 * its name and compares place, texts and settings according to the widget's kind. The second takes
 * each form as a whole and compares its size and its tab order, read once from Qt's focus chain
 * and once from the numbers in the description.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "tests/ui/FormsFixture.h"
#include "ui/Forms.h"
#include "ui/qt/ByteText.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

QString Text(std::string_view text) { return TextFromBytes(text); }

// Ties the row names to the descriptions; FormNamed maps the same names to the live windows, so a
// new form has to be added in both places.
const std::pair<const char*, const form::Form*> kForms[] = {
    {"Main", &form::MainForm()}, {"Error", &form::ErrorForm()}, {"YesNo", &form::YesNoForm()}};

// The windows are looked up at each call because init builds new ones for every test.
QWidget* FormNamed(const QString& name) {
    if (name == "Main") return Main;
    return name == "Error" ? static_cast<QWidget*>(Error) : YesNo;
}

// The names of the form's tab stops in the order Tab visits them.
QStringList TabOrderOf(QWidget* form, const form::Form& description) {
    // The walk needs a starting point, so the form must have a control with tab order 0.
    QWidget* first = nullptr;
    for (const form::Control& control : description.controls) {
        if (control.tabOrder == 0) first = form->findChild<QWidget*>(Text(control.name));
    }
    QStringList order;
    QWidget* widget = first;
    // Qt's focus chain is a ring through the widgets of the window, so the walk ends where it
    // began.
    do {
        const form::Control* control = form::Find(description, BytesFromText(widget->objectName()));
        // The ring also passes widgets that are no tab stops or are not described, such as the
        // inner line edit of a box; these are left out.
        if (control != nullptr && control->tabOrder != form::kNoTabStop) order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return order;
}

QStringList DescribedTabOrder(const form::Form& description) {
    std::vector<std::pair<int, QString>> stops;
    for (const form::Control& control : description.controls) {
        if (control.tabOrder != form::kNoTabStop) stops.emplace_back(control.tabOrder, Text(control.name));
    }
    // Pairs sort by their number first, which turns the order of description into the order of
    // tabbing.
    std::sort(stops.begin(), stops.end());
    QStringList order;
    for (const auto& stop : stops) order << stop.second;
    return order;
}

}  // namespace

// Every control of the three forms as the description has it: place, caption, items, tab order.
class FormsMatchDescriptionTest : public QObject {
    Q_OBJECT

private slots:
    void init() { forms_ = std::make_unique<ConfiguredForms>(config_.path()); }
    void cleanup() { forms_.reset(); }

    void everyControlIsDrawnAsDescribed_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("control");
        for (const auto& [name, description] : kForms) {
            for (std::size_t i = 0; i < description->controls.size(); ++i) {
                // A control BAFiles of Main gives the row Main.BAFiles, so a failure names the
                // control.
                const std::string row = std::string(name) + "." + std::string(description->controls[i].name);
                QTest::newRow(row.c_str()) << QString(name) << static_cast<int>(i);
            }
        }
    }
    void everyControlIsDrawnAsDescribed() {
        QFETCH(QString, form);
        QFETCH(int, control);
        // The local string named form does not get in the way of form::, since a name before :: is
        // looked up among namespaces and types only.
        const form::Form* description = nullptr;
        for (const auto& [name, described] : kForms) {
            if (form == name) description = described;
        }
        const form::Control& described = description->controls[static_cast<std::size_t>(control)];
        auto* widget = FormNamed(form)->findChild<QWidget*>(Text(described.name));
        QVERIFY(widget);
        const form::Rect& rect = described.rect;
        // The geometry is relative to the parent widget, so it agrees with the description for
        // controls placed directly on the form.
        QCOMPARE(widget->geometry(), QRect(rect.left, rect.top, rect.width, rect.height));
        if (auto* label = qobject_cast<QLabel*>(widget)) QCOMPARE(label->text(), Text(described.caption));
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), Text(described.caption));
            // A default button would be pressed by Enter from another field; here Enter belongs to
            // the button with the focus.
            QVERIFY(!button->autoDefault());
            QVERIFY(!button->isDefault());
        }
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            QVERIFY(box->isEditable());
            // The limit sits on the box's inner line edit, which exists only because the box is
            // editable.
            QCOMPARE(box->lineEdit()->maxLength(), form::kMaxTextLength);
            QCOMPARE(box->maxVisibleItems(), form::kVisibleItems);
            QStringList items;
            for (const std::string_view item : described.items) items << Text(item);
            QStringList shown;
            for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
            // Comparing whole lists also catches items that are missing, surplus or out of order.
            QCOMPARE(shown, items);
        }
    }

    void formsHaveTheirSizesAndTabOrders() {
        for (const auto& [name, description] : kForms) {
            QWidget* form = FormNamed(name);
            const QSize size(description->clientWidth, description->clientHeight);
            // Both limits equal to the described client size mean a window that cannot be resized.
            QCOMPARE(form->minimumSize(), size);
            QCOMPARE(form->maximumSize(), size);
            QCOMPARE(TabOrderOf(form, *description), DescribedTabOrder(*description));
        }
    }

private:
    QTemporaryDir config_;
    std::unique_ptr<ConfiguredForms> forms_;
};

QTEST_MAIN(FormsMatchDescriptionTest)
#include "FormsMatchDescriptionTest.moc"
