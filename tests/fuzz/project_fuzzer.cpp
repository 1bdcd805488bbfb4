#include "app/project/project_json.h"
#include "app/project/project_text.h"
#include "require.h"

using namespace app;

namespace {

void checkRoundTrip(const std::optional<projekt_rekord>& project)
{
    if (!project)
        return;
    require(project->dane_arr != nullptr, "a project has a list of walls");
    for (const sciana_rekord& wall : *project->dane_arr)
        require(wall.k_img_tab_mc.size() == wall.k_img_tab.size(), "each measurement has a photo");

    const auto again = readProject(writeProject(*project));
    require(again.has_value(), "what was written can be read");
    require(*again->dane_arr == *project->dane_arr, "the walls come back");
    require(projectToJson(*again) == projectToJson(*project), "the choices come back");
}

} // namespace

/// Hardly any changed project text gets past zlib's checksum, so each input is also taken as the JSON inside.
extern "C" int LLVMFuzzerTestOneInput(const char* bytes, std::size_t size)
{
    const QString text = QString::fromUtf8(bytes, qsizetype(size));
    checkRoundTrip(readProject(text));
    checkRoundTrip(projectFromJson(text));
    return 0;
}
