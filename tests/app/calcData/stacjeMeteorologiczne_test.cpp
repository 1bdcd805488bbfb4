#include "app/calcData/stacjeMeteorologiczne.h"
#include "app/calcData/stacjeMeteorologiczneDane/stacjeMeteo_BE.h"
#include "app/config.h"

namespace app::stacjeMeteorologiczne {
namespace {

using testing::IsNan;

QString offered(const QString& src = {})
{
    QStringList entries;
    for (const stacjaMeteo* station : listaStacjiMeteo(src))
        entries << station->desc + ' ' + platform::numberText(getKlimatHDD(station->id));
    return entries.join(", ");
}

TEST(ClimateStations, AreOfferedByCountryWithDegreeDaysOnItsBasis)
{
    EXPECT_EQ(offered(), "Oostende 1982, Saint Hubert 2761, Uccle 1913.4");
    EXPECT_THAT(getKlimatHDD(5105), IsNan());
    EXPECT_EQ(getKlimatHDD(4101, "hdd_18_10"), 2012);

    config.country = "nl";
    EXPECT_EQ(offered(), "De Bilt (Utrecht) 2137, Wageningen 2234, Zuid Limburg / Beek 2144, De Kooy 2093, "
                         "Amsterdam 2085, Rotterdam 2040, Eindhoven 2113, Groningen 2368");
    EXPECT_EQ(offered("zandorel_pirsvel_be"), "Oostende 2032, Saint Hubert 2922, Uccle 2012");

    config.country = "de";
    EXPECT_EQ(offered(), "");
    EXPECT_THAT(getKlimatHDD(4101), IsNan());
}

TEST(ClimateStations, AreFoundById)
{
    const stacjaMeteo* uccle = getStacjaMeteo(4101);
    ASSERT_EQ(uccle, &stacjeMeteo_BE().uccle);
    EXPECT_EQ(uccle->ns, "svn_4101");
    EXPECT_EQ(uccle->strefa, "0");
    EXPECT_EQ(getStrefaKlimatyczna(4101), 0);

    for (const double unknown : {52.0, 4101.5, platform::notANumber}) {
        EXPECT_EQ(getStacjaMeteo(unknown), nullptr);
        EXPECT_THAT(getKlimatHDD(unknown), IsNan());
        EXPECT_EQ(getStrefaKlimatyczna(unknown), 3);
    }
}

TEST(ClimateStations, HaveMonthsInBelgiumOnly)
{
    for (const stacjaMeteo* station : listaStacjiMeteo()) {
        double degreeDays = 0;
        for (const daneMiesiaca& month : station->data)
            degreeDays += month.hdd;
        EXPECT_EQ(degreeDays, station->hdd_18_10);
        EXPECT_EQ(station->promieniowanie[7]->SE, 130639);
        EXPECT_EQ(station->data[0], nullptr);
        EXPECT_EQ(station->data[13], nullptr);
    }
    EXPECT_TRUE(getStacjaMeteo(5105)->data.empty());
    EXPECT_EQ(getStacjaMeteo(5105)->promieniowanie[1], nullptr);
}

} // namespace
} // namespace app::stacjeMeteorologiczne
