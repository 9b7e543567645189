// The screen module's component classes, their fields and public operations.
#include "engine/core/reflection.h"
#include "engine/screen/screen.h"
#include "engine/screen/screen_elements.h"
#include "engine/screen/ui.h"

namespace engine {

void registerScreenComponents() {
    auto& r = ComponentRegistry::global();
    r.add<ScreenTexture>("ScreenTexture")
        .field("texture", &ScreenTexture::texture)
        .field("color", &ScreenTexture::color)
        .field("pixelInset", &ScreenTexture::pixelInset)
        .field("depth", &ScreenTexture::depth);
    r.add<ScreenText>("ScreenText")
        .field("text", &ScreenText::text)
        .field("fontSize", &ScreenText::fontSize)
        .field("color", &ScreenText::color)
        .field("anchor", &ScreenText::anchor)
        .field("pixelOffset", &ScreenText::pixelOffset)
        .field("depth", &ScreenText::depth);
    r.add<UICanvas>("UICanvas")
        .field("sortOrder", &UICanvas::sortOrder)
        .field("referenceSize", &UICanvas::referenceSize);
    r.add<UIImage>("UIImage")
        .field<Rect>("rect", &UIImage::rect)
        .field("texture", &UIImage::texture)
        .field("color", &UIImage::color)
        .field("raycastTarget", &UIImage::raycastTarget)
        .field("fillAmount", &UIImage::fillAmount_);
    r.add<UIText>("UIText")
        .field<Rect>("rect", &UIText::rect)
        .field("text", &UIText::text)
        .field("fontSize", &UIText::fontSize)
        .field("color", &UIText::color)
        .field("alignment", &UIText::alignment);
    r.add<UIButton>("UIButton")
        .field<Rect>("rect", &UIButton::rect)
        .field("texture", &UIButton::texture)
        .field("color", &UIButton::color)
        .field("interactable", &UIButton::interactable)
        .field("text", &UIButton::text)
        .field("fontSize", &UIButton::fontSize)
        .field("textColor", &UIButton::textColor)
        .field("onClick", &UIButton::onClick)
        .op("click", &UIButton::click);
    r.add<UIDropdown>("UIDropdown")
        .field<Rect>("rect", &UIDropdown::rect)
        .field("texture", &UIDropdown::texture)
        .field("color", &UIDropdown::color)
        .field("listTexture", &UIDropdown::listTexture)
        .field("listColor", &UIDropdown::listColor)
        .field("highlightColor", &UIDropdown::highlightColor)
        .field("fontSize", &UIDropdown::fontSize)
        .field("textColor", &UIDropdown::textColor)
        .field("options", &UIDropdown::options)
        .field("value", &UIDropdown::value_)
        .field("onValueChanged", &UIDropdown::onValueChanged)
        .op("show", &UIDropdown::show)
        .op("hide", &UIDropdown::hide);
}

} // namespace engine
