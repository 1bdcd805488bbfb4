#include "platform/printing.h"
#include "platform/shapes.h"
#include "platform/text_field.h"
#include "support/driver.h"
#include "support/pdf_reader.h"

#include <gmock/gmock.h>

using namespace platform;
using namespace support;
using testing::ElementsAre;

namespace {

/// The text at (100, 100) and a red square in the bottom right corner of a sheet of 595 by 842.
Ptr<Clip> page(const QString& text)
{
    auto layer = std::make_shared<Clip>();
    layer->setPosition({300, 900}); // Its place among the other pages must play no part.
    layer->add<TextField>("text", {100, 100}, TextFormat{.size = 13, .face = Face::Verdana})->setText(text);
    layer->add<TextField>("hidden")->setText("Hidden");
    layer->children().back()->setVisible(false);
    layer->add<Box>("corner", {575, 822}, QSizeF(20, 20), BoxStyle{Qt::red});
    return layer;
}

/// Sends the job to a printer that answers at once, and tells what it answered.
bool sent(PrintJob& job)
{
    std::optional<bool> printed;
    job.send([&](bool answer) { printed = answer; });
    EXPECT_TRUE(printed.has_value());
    return printed.value_or(false);
}

} // namespace

TEST(PdfDocument, WritesLayersAsRealTextAtAPointToAUnit)
{
    Driver user;
    PdfDocument document;
    document.addPage();
    document.addLayer(*page("Économies de chauffage 12 m² €"), {-10, 0});
    document.addPage();
    document.addLayer(*page("Second"), {0, 0});

    const PdfReader pdf(document.finish());
    EXPECT_EQ(pdf.pageSize(), "595 x 842");
    EXPECT_THAT(pdf.pages(), ElementsAre("Économies de chauffage 12 m² €", "Second"));
    EXPECT_EQ(pdf.imageCount(), 0);
    EXPECT_NEAR(pdf.leftOf("Économies"), 100 - 28.35, 0.1);
    EXPECT_NEAR(pdf.leftOf("Second"), 100, 0.1);
    const QImage second = pdf.picture(2);
    EXPECT_EQ(second.pixelColor(593, 840), Qt::red);
    EXPECT_EQ(second.pixelColor(573, 820), Qt::white);
}

TEST(PdfDocument, IsStillAValidFileWithoutPages)
{
    Driver user;
    EXPECT_THAT(PdfReader(PdfDocument().finish()).pages(), ElementsAre(""));
}

TEST(PrintJob, FitsEachSheetIntoThePrintableArea)
{
    Driver user;
    const PdfReader printout;
    user.desktop->printToFile = printout.path();
    PrintJob job({595, 842}, "Report");
    ASSERT_TRUE(job.start());
    EXPECT_TRUE(job.addPage(*page("First")));
    EXPECT_TRUE(job.addPage(*page("Second")));
    EXPECT_TRUE(sent(job));

    EXPECT_THAT(user.desktop->jobNames, ElementsAre("Report"));
    EXPECT_THAT(printout.pages(), ElementsAre("First", "Second"));
    EXPECT_EQ(printout.leftOf("First"), printout.leftOf("Second"));
    // The printer keeps 10 points free all round.
    const QImage second = printout.picture(2);
    EXPECT_EQ(second.pixelColor(582, 820), Qt::red);
    EXPECT_EQ(second.pixelColor(588, 820), Qt::white);
}

TEST(PrintJob, SendsNothingWhenRefusedOrWhenThePrinterFails)
{
    Driver user;
    PrintJob refused({595, 842}, "Report");
    EXPECT_FALSE(refused.start());
    EXPECT_FALSE(refused.addPage(*page("Text")));
    EXPECT_FALSE(sent(refused));

    user.desktop->printToFile = PdfReader().path(); // In a folder that is gone.
    PrintJob broken({595, 842}, "Report");
    ASSERT_TRUE(broken.start());
    EXPECT_TRUE(broken.addPage(*page("Text"))); // The document is made in memory.
    EXPECT_FALSE(sent(broken));
}
