#pragma once

#include "client/networked_layer.hpp"
#include "client/route_arguments.hpp"
#include "shell/error_screen_tables.hpp"

// The end of the road when the connection is lost, cannot be made, or the versions do not fit:
// a block of texts over the home background and one button. It is always shown with the
// network stopped and ignores every message.
class ErrorScreen : public NetworkedLayer {
public:
    using ButtonStyle = ErrorButton;

    static constexpr const char* kButtonName = "error_button";

    // The bare screen, without texts or button.
    static ErrorScreen* create();
    // Stops the network, then builds the screen showing the text with the button of the style.
    static NetworkedLayer* create(const ErrorText& text, ButtonStyle style);

    void processNetwork(torvinet::packet&) override {}

protected:
    ~ErrorScreen() override = default;

private:
    void addBackground();
    void addText(const ErrorText& text);
    void addButton(ButtonStyle style);
};
