/*
 * Feeds sequences of pointer steps to a LabelPointer and compares what it reports with the
 * expected texts. Moves yield the labels left and entered; a press is remembered until a release,
 * which yields a click only on the same label. Reported turns each sequence into a list of
 * strings, so order and number of reports are checked together.
 */
#include "form/LabelPointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace launcher {
namespace {

enum class Act { Move, Press, Release, Cancel };

struct Step {
    Act act;
    // Empty means no label is under the pointer; Cancel steps leave it so because they do not use
    // it.
    LabelUnder label = std::nullopt;
};

// What the pointer reports for the steps, in order: "enter 1", "leave 1", "click 1".
std::vector<std::string> Reported(const std::vector<Step>& steps) {
    // A new pointer for each sequence, so no press or label carries over between cases.
    LabelPointer pointer;
    std::vector<std::string> reported;
    for (const Step& step : steps) {
        switch (step.act) {
            case Act::Move: {
                const LabelPointer::Crossing crossing = pointer.Move(step.label);
                // Leaving is written before entering, so a move from label 1 straight to label 2
                // reads "leave 1", "enter 2".
                if (crossing.left) {
                    reported.push_back("leave " + std::to_string(*crossing.left));
                }
                if (crossing.entered) {
                    reported.push_back("enter " + std::to_string(*crossing.entered));
                }
                break;
            }
            case Act::Press:
                pointer.Press(step.label);
                break;
            case Act::Release:
                // Tests whether a label is present, not its number, so a click on label 0 counts.
                if (const LabelUnder clicked = pointer.Release(step.label)) {
                    reported.push_back("click " + std::to_string(*clicked));
                }
                break;
            case Act::Cancel:
                pointer.CancelPress();
                break;
        }
    }
    return reported;
}

TEST(LabelPointerTest, ReportsCrossingsAndClicksOnTheLabelPressed) {
    using Reports = std::vector<std::string>;
    const LabelUnder none = std::nullopt;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        Reports expected;
    };
    // The cases also fix what ends a press: a release, a newer press, even beside every label, or
    // a cancel. Moving away and back does not.
    const std::vector<Case> cases = {
        {"press and release on the same label", {{Act::Press, 3}, {Act::Release, 3}}, {"click 3"}},
        {"label 0 clicks too", {{Act::Press, 0}, {Act::Release, 0}}, {"click 0"}},
        {"released on another label", {{Act::Press, 1}, {Act::Release, 2}}, {}},
        {"released beside every label", {{Act::Press, 1}, {Act::Release, none}}, {}},
        {"pressed beside every label", {{Act::Press, none}, {Act::Release, 1}}, {}},
        {"release without a press", {{Act::Release, 1}}, {}},
        {"a press clicks once",
         {{Act::Press, 2}, {Act::Release, 2}, {Act::Release, 2}},
         {"click 2"}},
        {"a later press replaces the first",
         {{Act::Press, 1}, {Act::Press, none}, {Act::Release, 1}},
         {}},
        {"a press taken away", {{Act::Press, 4}, {Act::Cancel}, {Act::Release, 4}}, {}},
        {"the pointer crosses labels",
         {{Act::Move, none}, {Act::Move, 1}, {Act::Move, 1}, {Act::Move, 2}, {Act::Move, none}},
         {"enter 1", "leave 1", "enter 2", "leave 2"}},
        {"leaving the form twice leaves once",
         {{Act::Move, 3}, {Act::Move, none}, {Act::Move, none}},
         {"enter 3", "leave 3"}},
        {"out and back in while pressed still clicks",
         {{Act::Move, 1}, {Act::Press, 1}, {Act::Move, none}, {Act::Move, 1}, {Act::Release, 1}},
         {"enter 1", "leave 1", "enter 1", "click 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Reported(c.steps), c.expected);
    }
}

}  // namespace
}  // namespace launcher
