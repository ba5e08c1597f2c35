// Instance and SessionMessage refuse every operation while the game is not
// running, each with its own message, and change nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/instance.hpp"
#include "core/ondravex_exception.hpp"
#include "core/session_message.hpp"
#include "engine/app/application.hpp"
#include "engine/object/game_object.hpp"
#include "support/engine_test.hpp"

namespace {

using Ondravex::Exceptions::OndravexException;

// Empty on purpose: Instance needs some behaviour type to store and look up, and this one belongs
// to these tests alone.
class Manager : public engine::Behaviour {};

class OutsidePlayTest : public testing_support::EngineTest {
protected:
    // Created along with the fixture, while the game still counts as running, so it exists before
    // a test switches play off.
    Manager& manager = engine::GameObject::Create("manager").AddComponent<Manager>();
};

TEST_F(OutsidePlayTest, EveryOperationRefusesWithItsMessage) {
    struct Case {
        const char* operation;
        std::function<void()> call;
        std::string message;
    };
    // The calls are stored as lambdas so that none runs while the table is built; they start in
    // the loop below, after play has been switched off.
    const std::vector<Case> cases = {
        {"Instance.Set", [&] { Instance::Set(manager); }, "Cant set instance outside playmode!"},
        {"Instance.Set<T>", [&] { Instance::Set<Manager>(manager); },
         "Cant set instance outside playmode!"},
        {"Instance.Get<T>", [] { Instance::Get<Manager>(); },
         "Cant get instance outside playmode!"},
        {"Instance.Get<T>(callback)", [] { Instance::Get<Manager>([](Manager*) {}); },
         "Cant get instance outside playmode!"},
        {"Instance.Has<T>", [] { Instance::Has<Manager>(); },
         "Cant check instance outside playmode!"},
        {"Instance.Has(object)", [&] { Instance::Has(manager); },
         "Cant check instance outside playmode!"},
        {"SessionMessage.Send", [] { SessionMessage::Send("Weather", 1); },
         "Cant send session message outside playmode!"},
        {"SessionMessage.Send(sendInstance)", [] { SessionMessage::Send("Weather", 1, true); },
         "Cant send session message outside playmode!"},
        {"SessionMessage.Has", [] { SessionMessage::Has("Weather"); },
         "Cant check session message outside playmode!"},
        {"SessionMessage.Remove", [] { SessionMessage::Remove("Weather"); },
         "Cant remove session message outside playmode!"},
        {"SessionMessage.Get", [] { SessionMessage::Get<int>("Weather"); },
         "Cant get session message outside playmode!"},
        {"SessionMessage.Use", [] { SessionMessage::Use<int>("Weather"); },
         "Cant use session message outside playmode!"},
    };
    engine::Application::SetPlaying(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // A try block is used instead of EXPECT_THROW because the caught exception's text has to
        // be read as well.
        try {
            c.call();
            // Reached only when the call returns normally. It records a failure and goes on, so
            // the remaining operations are still tried. An exception of another type is not caught
            // here and ends the test.
            ADD_FAILURE() << "no refusal";
        } catch (const OndravexException& e) {
            // The text must be the same through Message() and through the standard what(), so
            // handlers that know only std::exception see it too.
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_STREQ(e.what(), c.message.c_str());
        }
    }
}

TEST_F(OutsidePlayTest, RefusedCallsChangeNothing) {
    Manager& other = engine::GameObject::Create("other").AddComponent<Manager>();
    // The fixture starts in play mode, so these two calls succeed and leave known values to
    // compare with afterwards.
    Instance::Set(manager);
    SessionMessage::Send("Weather", 1);

    engine::Application::SetPlaying(false);
    // The refused calls carry different data, another manager and the value 2, so a write made
    // before the refusal would show up in the final reads.
    EXPECT_THROW(Instance::Set(other), OndravexException);
    EXPECT_THROW(SessionMessage::Send("Weather", 2), OndravexException);
    EXPECT_THROW(SessionMessage::Use<int>("Weather"), OndravexException);
    EXPECT_THROW(SessionMessage::Remove("Weather"), OndravexException);

    // Reading is refused outside play as well, so play has to resume before the stored values can
    // be checked. It also shows that stopping and resuming play by this switch keeps them.
    engine::Application::SetPlaying(true);
    EXPECT_EQ(Instance::Get<Manager>(), &manager);
    EXPECT_EQ(SessionMessage::Get<int>("Weather"), 1);
}

// DeepCopy is the exception among the SessionMessage operations used here: it returns its copy
// whether or not the game is running.
TEST_F(OutsidePlayTest, DeepCopyWorksOutsidePlay) {
    engine::Application::SetPlaying(false);
    EXPECT_EQ(SessionMessage::DeepCopy(std::string("Rainy")), "Rainy");
}

}  // namespace
