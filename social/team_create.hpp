#pragma once

#include <string>

#include "engine/ui/edit_box.hpp"
#include "client/networked_layer.hpp"

namespace engine {
class Label;
class Node;
}  // namespace engine
class Crest;

// A user without a team founds one: a name, a crest chosen with arrows, then CREATE. Main
// thread only.
class TeamCreate : public NetworkedLayer, public engine::EditBoxDelegate {
public:
    // Children of the screen and of the form by tag.
    enum Tag { kTagSpinner = 0, kTagForm = 1, kTagMessage = 2, kTagCrestIndex = 3 };

    static TeamCreate* create();

    bool init() override;
    void deinit() override {}
    void processNetwork(torvinet::packet& packet) override;
    bool acceptGlobalMessages() override { return true; }
    // The name is taken, lower-cased, only here; the field keeps what was typed.
    void editBoxReturn(engine::EditBox& box) override;

    void updateIndexDisplay();

    const std::string& getTeamName() const { return teamName; }
    engine::Node* getFormNode() const { return formNode; }
    engine::Label* getMessageLabel() const { return messageLabel; }
    Crest* getCrest() const { return crest; }
    engine::EditBox* getNameBox() const { return nameBox; }

protected:
    ~TeamCreate() override = default;

private:
    void addForm();
    void addCrestPicker();
    void createTeam();
    void showMessage(const std::string& text, bool error);
    void showSpinner(bool shown);

    std::string teamName;
    engine::Node* formNode = nullptr;
    engine::Label* messageLabel = nullptr;
    Crest* crest = nullptr;
    engine::EditBox* nameBox = nullptr;
};
