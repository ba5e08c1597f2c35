// Every facade of the toolkit called while no controller is live: the call
// is dropped with a warning, and nothing breaks.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/object/destroy.hpp"
#include "ui/alert/alert.hpp"
#include "ui/particle/particle.hpp"
#include "ui/popup/popup.hpp"
#include "ui_test.hpp"

namespace {

using Ondravex::UI::Alert::Alert;
using Ondravex::UI::Alert::AlertType;
using Ondravex::UI::Particle::Particle;
using Ondravex::UI::Popup::Popup;

// Pairs a facade call with the name its test carries. Wrapping the call in a function without
// parameters lets calls with quite different arguments share one table.
struct FacadeCase {
    const char* name;
    std::function<void()> call;
};

// Test names and failure messages show the case by its name.
void PrintTo(const FacadeCase& c, std::ostream* out) {
    *out << c.name;
}

class FacadeTest : public ui_testing::UiTest, public ::testing::WithParamInterface<FacadeCase> {};

// This test builds no root itself, so the facade finds no controller. Exactly one warning is
// expected: zero would mean a silent drop, two a call reported twice.
TEST_P(FacadeTest, WithoutALiveControllerACallWarnsAndDoesNothing) {
    GetParam().call();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(Popup::LastPopup(), nullptr);
    EXPECT_TRUE(sounds.empty());
}

TEST_P(FacadeTest, AfterTheRootIsGoneACallWarnsAndDoesNothing) {
    // The destroy takes effect within this statement, so no frame has to run before the facade is
    // called.
    engine::DestroyImmediate(&MakeGameRoot().gameObject());
    // Building and destroying the root may leave entries of their own. Both records are emptied
    // afterwards, so the counts below belong to the facade call alone.
    sounds.clear();
    log.Clear();
    GetParam().call();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(sounds.empty());
}

// Seven cases run through two tests, fourteen in all. GoogleTest needs unique names made of
// letters, digits and underscores, which binds the name field.
INSTANTIATE_TEST_SUITE_P(
    Calls, FacadeTest,
    ::testing::Values(
        FacadeCase{"PopupPersistent", [] { Popup::Show("NotEnoughMoney"); }},
        FacadeCase{"PopupTemplate", [] { Popup::Show("TextButton_Small", {"text"}); }},
        FacadeCase{"PopupTitled",
                   [] { Popup::Show("TextButton_Small", "Title", false, true, nullptr, {}); }},
        FacadeCase{"AlertText", [] { Alert::Push("Ship Chest is full!"); }},
        FacadeCase{"AlertTyped", [] { Alert::Push(AlertType::Error, "No Bait To Fish!!"); }},
        FacadeCase{"ParticleMoney", [] { Particle::CollectMoney(engine::Vector3::one); }},
        FacadeCase{
            "ParticleBurst",
            [] { Particle::Burst(engine::Vector3::one, engine::Vector3::zero, nullptr, 5); }}),
    [](const auto& named) { return std::string(named.param.name); });

}  // namespace
