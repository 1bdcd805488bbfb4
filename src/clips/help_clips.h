#pragma once

#include "clips/parts/parts.h"

namespace clips {

/// The card of a help page, under a question mark and a cross.
class HelpPage : public Clip {
public:
    HelpPage();
};

/// One way of giving an area: the icon of its tile in the wall form, and a few lines beside it.
class HelpRow : public Clip {
public:
    explicit HelpRow(const QString& icon);

    void setMarkup(const QString& markup);

private:
    const Ptr<TextField> txt;
};

class AreasHelpPage : public HelpPage {
public:
    const Ptr<HelpRow> txt_1 = addRow("txt_1", 0, "pencil");
    const Ptr<HelpRow> txt_2 = addRow("txt_2", 1, "calculator");
    const Ptr<HelpRow> txt_1_4 = addRow("txt_1_4", 2, "rectangle");
    const Ptr<HelpRow> txt_1_5 = addRow("txt_1_5", 3, "marker");
    const Ptr<HelpRow> txt_3 = addRow("txt_3", 4, "window");

private:
    Ptr<HelpRow> addRow(std::string name, int row, const QString& icon);
};

class ResultsHelpPage : public HelpPage {
public:
    ResultsHelpPage();

    const Ptr<TextField> txt_4;
    const Ptr<TextField> txt_5;
};

class HelpClip : public Frames {
public:
    const Ptr<Backdrop> mc_tlo = add<Backdrop>("mc_tlo", {}, theme::deep);
    const Ptr<AreasHelpPage> mc_areas = onFrames({1}, add<AreasHelpPage>("mc_areas"));
    const Ptr<ResultsHelpPage> mc_results = onFrames({2}, add<ResultsHelpPage>("mc_results"));
};

} // namespace clips
