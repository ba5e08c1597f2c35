#include "engine/cloud/cloud_saves.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/app/startup_hooks.hpp"
#include "engine/cloud/simulated_cloud_backend.hpp"
#include "engine/log/log.hpp"

namespace engine {

namespace {

struct Client {
    // Answers waiting for the next frame step, in the order they came.
    std::vector<std::function<void()>> queue;
    // The batch being handed out; kept to reuse its storage frame after frame.
    std::vector<std::function<void()>> delivering;
    // Declared after the queue, so that it is destroyed first at exit and can
    // still queue what it answers then.
    std::unique_ptr<CloudBackend> backend = std::make_unique<SimulatedCloudBackend>();
    bool activated = false;
    bool inDelivery = false;
    // Moves on at every reset, so that a reset from inside an answer stops the batch.
    std::uint64_t generation = 0;
};

Client& State() {
    static Client client;
    return client;
}

const StaticReset kReset([] { CloudSaves::Reset(); });

// Wraps a caller's callback so that the back end's answer is queued for the
// next frame step instead of running where the back end gave it, and so that
// a second answer to the same request is ignored.
template <class... Args>
std::function<void(Args...)> Deferred(std::function<void(Args...)> answer) {
    return [answer = std::move(answer)](Args... args) mutable {
        if (!answer) return;
        std::function<void(Args...)> taken = std::move(answer);
        answer = nullptr;
        State().queue.push_back([taken = std::move(taken), ... args = std::move(args)]() mutable {
            taken(std::move(args)...);
        });
    };
}

// Before Activate a request fails without reaching the service; the failure
// still arrives like any answer.
template <class... Args, class... Values>
bool RefusedBeforeActivation(std::string_view request, std::function<void(Args...)>& answer,
                             Values... failure) {
    if (State().activated) return false;
    Log::Error(std::string("Cloud: ") + std::string(request) +
               " was asked before the service was activated");
    Deferred(std::move(answer))(std::move(failure)...);
    return true;
}

}  // namespace

void CloudSaves::Activate() {
    State().activated = true;
}

bool CloudSaves::IsActivated() {
    return State().activated;
}

void CloudSaves::Authenticate(SignInCallback answer) {
    if (RefusedBeforeActivation("a sign-in", answer, SignInStatus::InternalError)) return;
    State().backend->Authenticate(false, Deferred(std::move(answer)));
}

void CloudSaves::ManuallyAuthenticate(SignInCallback answer) {
    if (RefusedBeforeActivation("a sign-in", answer, SignInStatus::InternalError)) return;
    State().backend->Authenticate(true, Deferred(std::move(answer)));
}

bool CloudSaves::IsAuthenticated() {
    return State().activated && State().backend->IsAuthenticated();
}

void CloudSaves::SignOut() {
    State().backend->SignOut();
}

void CloudSaves::FetchAllSavedGames(DataSource source, FetchAllCallback answer) {
    if (RefusedBeforeActivation("a listing of the saved games", answer,
                                SavedGameRequestStatus::InternalError,
                                std::vector<SavedGameMetadata>())) {
        return;
    }
    State().backend->FetchAllSavedGames(source, Deferred(std::move(answer)));
}

void CloudSaves::OpenWithAutomaticConflictResolution(const std::string& filename, DataSource source,
                                                     ConflictResolutionStrategy strategy,
                                                     OpenCallback answer) {
    if (RefusedBeforeActivation("an open of \"" + filename + "\"", answer,
                                SavedGameRequestStatus::InternalError, SavedGameMetadata())) {
        return;
    }
    State().backend->Open(filename, source, strategy, Deferred(std::move(answer)));
}

void CloudSaves::ReadBinaryData(const SavedGameMetadata& game, ReadCallback answer) {
    if (RefusedBeforeActivation("a read of \"" + game.filename + "\"", answer,
                                SavedGameRequestStatus::InternalError, SavedGameBytes())) {
        return;
    }
    State().backend->ReadBinaryData(game, Deferred(std::move(answer)));
}

void CloudSaves::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                              SavedGameBytes data, CommitCallback answer) {
    if (RefusedBeforeActivation("a commit of \"" + game.filename + "\"", answer,
                                SavedGameRequestStatus::InternalError, SavedGameMetadata())) {
        return;
    }
    State().backend->CommitUpdate(game, update, std::move(data), Deferred(std::move(answer)));
}

void CloudSaves::Delete(const SavedGameMetadata& game, DeleteCallback answer) {
    if (RefusedBeforeActivation("a deletion of \"" + game.filename + "\"", answer,
                                SavedGameRequestStatus::InternalError)) {
        return;
    }
    State().backend->Delete(game, Deferred(std::move(answer)));
}

CloudBackend& CloudSaves::Backend() {
    return *State().backend;
}

void CloudSaves::Install(std::unique_ptr<CloudBackend> backend) {
    if (!backend) backend = std::make_unique<SimulatedCloudBackend>();
    // The old one goes after the swap, so what it answers on its way out
    // finds the new one in place.
    std::unique_ptr<CloudBackend> replaced = std::move(State().backend);
    State().backend = std::move(backend);
    replaced.reset();
}

void CloudSaves::DeliverAnswers() {
    Client& client = State();
    client.backend->Tick();
    if (client.queue.empty() || client.inDelivery) return;
    // What is queued from here on, answers to requests made by these answers
    // included, waits for the next frame.
    std::swap(client.queue, client.delivering);
    client.inDelivery = true;
    const std::uint64_t generation = client.generation;
    for (std::function<void()>& answer : client.delivering) {
        // Moved out, so the callback and what it holds go as soon as it returns.
        std::function<void()> call = std::move(answer);
        call();
        if (client.generation != generation) break;
    }
    client.delivering.clear();
    client.inDelivery = false;
}

void CloudSaves::Reset() {
    Client& client = State();
    Install(nullptr);
    client.queue.clear();
    if (!client.inDelivery) client.delivering.clear();
    ++client.generation;
    client.activated = false;
}

}  // namespace engine
