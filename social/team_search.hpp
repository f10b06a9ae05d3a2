#pragma once

#include <vector>

#include "engine/ui/edit_box.hpp"
#include "foundation/records_users.hpp"
#include "client/networked_layer.hpp"

namespace engine {
class Label;
class Layer;
}  // namespace engine
class CustDialogBox;

// Teams found by name, each with a JOIN button unless it is the user's own; joining leaves the
// current team in the same step. Starts with the server's default list. Main thread only.
class TeamSearch : public NetworkedLayer, public engine::EditBoxDelegate {
public:
    enum Tag { kTagSpinner = 0 };
    static constexpr int kMaxTeamMembers = 25;

    static TeamSearch* create();

    bool init() override;
    void deinit() override {}
    void processNetwork(torvinet::packet& packet) override;
    bool acceptGlobalMessages() override { return true; }
    void editBoxReturn(engine::EditBox& box) override;

    // Checks the cleaned field and searches for it.
    void doSearch();
    void setResults(const std::vector<Team>& teams);

    engine::Label* getMessageLabel() const { return messageLabel; }
    engine::Layer* getResultsLayer() const { return resultsLayer; }
    engine::EditBox* getSearchBox() const { return searchBox; }
    CustDialogBox* getJoinDialog() const { return joinDialog; }
    CustDialogBox* getResultDialog() const { return resultDialog; }

protected:
    ~TeamSearch() override = default;

private:
    void sendSearch(std::string text);
    void addTeamRow(engine::Node& list, const Team& team, float top);
    void askToJoin(const Team& team);
    void join();
    void teamChangeReply(torvinet::packet& packet);
    void showSpinner(bool shown);

    engine::Label* messageLabel = nullptr;
    engine::Layer* resultsLayer = nullptr;
    engine::EditBox* searchBox = nullptr;
    CustDialogBox* joinDialog = nullptr;
    CustDialogBox* resultDialog = nullptr;
};
