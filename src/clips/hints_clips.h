/*
 * Puts three gesture pictures and their texts on the frames of one clip, a page to each gesture.
 * The backdrop, click area and button are tied to no frame and so serve all the pages.
 */
#pragma once

#include "clips/gesture_pictures.h"

namespace clips {

/// Points at the tab that brings the photo tool's side menu back.
class MenuPointer : public Clip {
public:
    MenuPointer();

    /// Takes markup.
    void setCaption(const QString& caption);

private:
    const Ptr<TextField> txt_s_10;
};

class HintsClip : public Frames {
public:
    // These are frame numbers: a picture and its text must be given the same one to appear
    // together.
    static constexpr int markerPage = 1;
    static constexpr int outlinePage = 2;
    static constexpr int rectanglePage = 3;

    const Ptr<Backdrop> mc_tlo = add<Backdrop>("mc_tlo", {}, theme::deep);
    const Ptr<Clip> mc_obr_1 = addPicture<MarkerGesture>("mc_obr_1", markerPage);
    const Ptr<Clip> mc_obr_2 = addPicture<OutlineGesture>("mc_obr_2", outlinePage);
    const Ptr<Clip> mc_obr_3 = addPicture<RectangleGesture>("mc_obr_3", rectanglePage);
    const Ptr<TextField> txt_2 = addText("txt_2", markerPage);
    // The number in a text's name is one ahead of its page, unlike that of the pictures.
    const Ptr<TextField> txt_3 = addText("txt_3", outlinePage);
    const Ptr<TextField> txt_4 = addText("txt_4", rectanglePage);
    const Ptr<MenuPointer> mc_part_menu_2 =
        onFrames({outlinePage}, add<MenuPointer>("mc_part_menu_2", {0, 30}));
    const Ptr<Box> mc_main_click = add<Box>("mc_main_click");
    const Ptr<Button> bt_ok = add<Button>("bt_ok", {}, QSizeF(190, 80), Button::Kind::Main, "", 30);

private:
    // Picture must be a Clip that can be built without further arguments.
    template <class Picture>
    Ptr<Clip> addPicture(std::string name, int page)
    {
        return onFrames({page}, add<Picture>(std::move(name), {0, 170}));
    }

    Ptr<TextField> addText(std::string name, int page);
};

} // namespace clips
