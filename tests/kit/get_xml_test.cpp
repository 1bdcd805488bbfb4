/*
 * Sends real requests from get_xml to a local HttpPeer and checks what the peer received and what
 * the loader announced. make() wires a loader to the fixture, where progress events and answers
 * arrive under one event name and are told apart by event_str. run() then sends, gives up its
 * pointer and waits for the loader to be destroyed, so by the time the lists are read no request
 * is pending.
 */
#include "kit/connection/get_xml.h"
#include "support/driver.h"
#include "support/peers/http_peer.h"

#include <gmock/gmock.h>

namespace {

using namespace support;
using kit::get_xml;

struct PostLoader : testing::Test {
    HttpPeer peer;
    platform::Object owner;
    QList<int> progress;
    QList<kit::XmlElement> answers;
    QStringList texts;

    Ptr<get_xml> make(get_xml::Format format = get_xml::Format::Xml)
    {
        const auto loader = std::make_shared<get_xml>("loader_event", format);
        loader->adres = peer.baseAddress() + "a.php?x=1";
        // The listener holds a bare pointer. A Ptr would make the loader own itself through its
        // listener, and run() would wait in vain for it to expire.
        loader->listen("loader_event", &owner, [this, source = loader.get()] {
            if (source->event_str == kit::word::pobieranie) {
                progress.append(source->event_int);
            } else {
                answers.append(source->event_xml);
                texts.append(source->event_data_str);
            }
        });
        return loader;
    }

    /// Sends, lets go of the loader and waits until its requests have done so too.
    static void run(Ptr<get_xml> loader)
    {
        loader->get_file();
        // Callers must move their pointer in, since another owner would keep the loader alive.
        // Once this one is gone, only the pending request can hold it.
        const std::weak_ptr watched = std::exchange(loader, {});
        EXPECT_FALSE(watched.expired());
        EXPECT_TRUE(Driver::await([&] { return watched.expired(); }));
    }
};

TEST_F(PostLoader, PostsItsFieldsUnchangedAndReportsTheXml)
{
    // The answer is reported in spite of its status of 500.
    peer.answer("<?xml version='1.0'?><r v='1'><a>é &amp; <![CDATA[<b>]]></a><b/></r>\n", 500);
    auto loader = make();
    loader->dodaj_post("to", "replaced");
    // A second value under the same name replaces the first, and characters with a meaning in form
    // encoding must arrive unchanged.
    loader->dodaj_post("to", "jan+wall & é=100%");
    // The number must be sent in plain digits, not as 1e+05.
    loader->dodaj_post("price", 100000);
    run(std::move(loader));

    ASSERT_EQ(peer.requests.size(), 1);
    EXPECT_EQ(peer.requests[0].method + ' ' + peer.requests[0].target, "POST /base/a.php?x=1");
    EXPECT_EQ(peer.requests[0].headers["content-type"], "application/x-www-form-urlencoded");
    EXPECT_EQ(peer.requests[0].form(),
              (QMap<QString, QString>{{"to", "jan+wall & é=100%"}, {"price", "100000"}}));
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].attributes["v"], "1");
    EXPECT_EQ(answers[0].textOf(u"a"), "é & <b>");
    EXPECT_TRUE(answers[0].child(u"b"));
    EXPECT_FALSE(answers[0].child(u"c"));
}

TEST_F(PostLoader, ReportsTextAndEmptyAnswersOnceForEachRequest)
{
    run(make());
    peer.answer("<é");
    auto loader = make(get_xml::Format::Text);
    // This request and the one in run() overlap on one loader, and each brings its own answer. As
    // text, the malformed body is passed on as it came.
    loader->get_file();
    run(std::move(loader));
    EXPECT_EQ(texts, (QStringList{"", "<é", "<é"}));
}

TEST_F(PostLoader, SaysNothingOfAFailureOrOfMalformedXml)
{
    auto loader = make();
    loader->adres = HttpPeer::deadAddress();
    run(std::move(loader));
    // Well-formed, but nested 100,000 deep; it is dropped like the malformed bodies.
    const QByteArray deep = QByteArray("<a>").repeated(100'000) + QByteArray("</a>").repeated(100'000);
    for (const QByteArray& body : QByteArrayList{"Not found", "<a><b></a>", "<a>", "<a/><b/>", deep}) {
        peer.answer(body);
        run(make());
    }
    EXPECT_TRUE(answers.isEmpty());
}

TEST_F(PostLoader, ReportsProgressInWholePercentWhenTheTotalIsKnown)
{
    peer.answer(QByteArray(2000, ' '));
    run(make());
    // For an empty list value() yields 0, so a missing report fails the check instead of reading
    // out of bounds.
    EXPECT_EQ(progress.value(progress.size() - 1), 100);

    progress.clear();
    peer.answerRaw("HTTP/1.1 200 OK\r\nContent-Length: 2000\r\n\r\n" + QByteArray(519, ' '));
    run(make());
    // 519 of 2000 bytes are 25.95 percent, cut to 25 and not rounded to 26.
    EXPECT_EQ(progress.value(progress.size() - 1), 25);

    progress.clear();
    peer.answerRaw("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n<a/>");
    run(make());
    // Each() also holds for an empty list, hence the demand for at least one report.
    EXPECT_THAT(progress, testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(0)));
}

} // namespace
