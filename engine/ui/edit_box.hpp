#pragma once

#include <string>
#include <string_view>

#include "engine/ref.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/nine_slice_sprite.hpp"
#include "engine/widgets/picture.hpp"
#include "engine/widgets/widget.hpp"

namespace engine {

class EditBox;

// What a screen hears from its edit boxes. The return callback comes when editing ends, by the
// return key or by the keyboard closing: the text is final then.
class EditBoxDelegate {
public:
    virtual void editBoxEditingBegan(EditBox&) {}
    virtual void editBoxTextChanged(EditBox&, const std::string&) {}
    virtual void editBoxReturn(EditBox& box) = 0;

protected:
    ~EditBoxDelegate() = default;
};

// A one-field text input over a stretched background picture. A tap on it opens the keyboard
// (its touch handler calls beginEditing); what the keyboard types arrives through insertText,
// and its return key, or closing it, ends editing. The text shows in its font, or the
// placeholder in its own font when the text is empty, left-aligned and cut off at the box's
// edges.
//
// Typing respects the maximum length, counted in UTF-8 characters, and the input flag (forced
// lower case changes the letters A to Z). setText takes any text as given. In single-line mode
// a typed line break is the return key; in any mode it is part of the text. The other flags
// and the return type are what the keyboard shows.
class EditBox : public Widget {
public:
    enum class InputMode { Any, SingleLine };
    enum class InputFlag { Default, InitialCapsSentence, LowercaseAllCharacters };
    enum class ReturnType { Default, Done, Send, Search, Go };

    static constexpr float kDefaultFontSize = 30;
    // Between the box's left edge and the text.
    static constexpr float kTextInset = 10;

    EditBox();
    bool init() override;
    // A missing background picture is logged and left out.
    static EditBox* create(const Size& size, const std::string& background = {},
                           PictureSource source = PictureSource::File);

    std::string getTypeName() const override;
    // The background, the text (or the placeholder), and "editing" while the keyboard is open.
    std::string getDumpDetail() const override;

    void setContentSize(const Size& size) override;
    std::string getBackgroundPictureName() const;

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_->getString(); }

    // System fonts by name (or font files).
    void setFont(const std::string& fontName, float fontSize);
    void setFontSize(float fontSize);
    float getFontSize() const { return textLabel_->getFontSize(); }
    void setFontColor(const Color3B& colour);
    const Color3B& getFontColor() const { return textLabel_->getColor(); }
    void setPlaceholderFont(const std::string& fontName, float fontSize);
    void setPlaceholderFontSize(float fontSize);
    float getPlaceholderFontSize() const { return placeholder_->getFontSize(); }
    void setPlaceholderFontColor(const Color3B& colour);
    const Color3B& getPlaceholderFontColor() const { return placeholder_->getColor(); }

    // 0 or less: no limit.
    void setMaxLength(int characters) { maxLength_ = characters; }
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag) { inputFlag_ = flag; }
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(ReturnType type) { returnType_ = type; }
    ReturnType getReturnType() const { return returnType_; }
    // Not owned: the screen that holds the box.
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // The keyboard's side. beginEditing refuses (false) while the box is disabled, hidden or not
    // on the running scene; insertText and endEditing do nothing unless editing.
    bool beginEditing();
    bool isEditing() const { return editing_; }
    void insertText(std::string_view typed);
    void endEditing();

    void cleanup() override;
    void draw(RenderContext& context, const Transform& nodeToWorld) override;

private:
    std::string acceptTyped(std::string_view typed) const;

    RefPtr<NineSliceSprite> background_;
    RefPtr<Label> textLabel_;
    RefPtr<Label> placeholder_;
    std::string text_;
    int maxLength_ = 0;
    InputMode inputMode_ = InputMode::Any;
    InputFlag inputFlag_ = InputFlag::Default;
    ReturnType returnType_ = ReturnType::Default;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;
};

}  // namespace engine
