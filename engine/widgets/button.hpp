#pragma once

#include <array>
#include <string>

#include "engine/ref.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/picture.hpp"
#include "engine/widgets/widget.hpp"

namespace engine {

enum class ButtonPicture { Normal, Pressed, Disabled };

// A widget drawn with one of three pictures: disabled while disabled, pressed while a touch is
// down over it, otherwise normal; a missing pressed or disabled picture shows the normal one,
// and a button without pictures draws nothing and still takes touches on its content box.
// Its content size follows the normal picture until set explicitly, after which pictures
// stretch over it. The pictures and the title are drawn by the button itself, not held as
// children, so its children are only what the game adds.
class Button : public Widget {
public:
    static constexpr float kDefaultTitleFontSize = 30;

    Button();
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = {}, const std::string& disabled = {},
                          PictureSource source = PictureSource::File);

    std::string getTypeName() const override;
    // The normal picture, the title, and "pressed" / "disabled" when so.
    std::string getDumpDetail() const override;

    // An empty name leaves that picture out; a missing one is logged and left out.
    void loadPictures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      PictureSource source = PictureSource::File);
    void loadPicture(ButtonPicture which, const std::string& name, PictureSource source = PictureSource::File);
    const std::string& getPictureName(ButtonPicture which) const;
    void setContentSize(const Size& size) override;

    // The title is a label centred on the button, in a system font (or font file) by name.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFont(const std::string& fontName, float fontSize);
    void setTitleColor(const Color3B& colour);
    // Null until a title is set.
    Label* getTitleLabel() const { return title_.get(); }

    void draw(RenderContext& context, const Transform& nodeToWorld) override;

private:
    Picture& picture(ButtonPicture which) { return pictures_[static_cast<std::size_t>(which)]; }
    const Picture& picture(ButtonPicture which) const { return pictures_[static_cast<std::size_t>(which)]; }
    const Picture& shownPicture() const;
    Label& title();

    std::array<Picture, 3> pictures_;
    bool sizeFixed_ = false;
    RefPtr<Label> title_;
    std::string titleFontName_;
    float titleFontSize_ = kDefaultTitleFontSize;
};

}  // namespace engine
