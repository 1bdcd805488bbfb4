/*
 * Saves, opens and deletes projects and other files through the server's script `dysk.php`.
 * `typ_danych` says what kind of data is meant and must be set before an export or import. Saving,
 * deleting and loading go through `post`, which hands the answer to `saved`, `deleted` or
 * `loaded`, while a file from the user's disk goes through `upload`. Both ways of opening end in
 * `opened`, which reports the content to the listeners as an event.
 */
#include "app/kalkulator/core/dysk.h"

#include "app/kalkulator/core/server_address.h"
#include "app/project/project_text.h"
#include "kit/connection/get_xml.h"
#include "kit/connection/stranger.h"

namespace app {

namespace {

/// A delete that is answered with less raises an alert.
constexpr int statusDeleted = 2;

/// The title of every notice and alert. Their bodies borrow other screens' texts, but for a refused file.
QString title()
{
    return lang.txt[5];
}

QUrl actionAddress(const QString& action)
{
    // The action is joined on as it is, which lets callers append further parameters to it. Values
    // from outside must therefore be escaped beforehand, as `saved` does.
    return serverAddress("dysk.php?a=" + action);
}

// The kind travels as its enum number, and the answers are read back the same way, so renumbering
// `DataKind` changes what is exchanged with the server.
QUrl actionAddress(const QString& action, DataKind kind)
{
    return actionAddress(action + "&typ_danych=" + QString::number(int(kind)));
}

int integerOf(const kit::XmlElement& answer, QStringView element)
{
    return platform::toInt(platform::readNumber(answer.textOf(element)));
}

bool isProject(DataKind kind)
{
    return kind == DataKind::Project || kind == DataKind::KeptProject;
}

} // namespace

// Does nothing unless a project kind is set. The overload for plain texts likewise ignores all
// kinds but tables and drawings.
void dysk::eksportuj_dane(const projekt_rekord& project)
{
    if (isProject(typ_danych))
        save(writeProject(project));
}

void dysk::eksportuj_dane(const PlainTexts& texts)
{
    if (typ_danych == DataKind::Table)
        save(texts.str);
    else if (typ_danych == DataKind::Drawing)
        save(texts.str_dxf);
}

void dysk::importuj_dane()
{
    // Set before the file dialog opens, so the address carries the kind that was asked for even if
    // `typ_danych` changes while the user is choosing.
    uploadURL = actionAddress("wczytaj", typ_danych);
    platform::services().desktop->chooseFile(fileFilter(typ_danych),
                                             guarded([this](const QString& path) { upload(path); }));
}

void dysk::usun_plik_z_serwera(const QString& nazwa, const QString& plik_qrk, const QString& plik_txt)
{
    post("xml_usun_projekt_z_serwera_event", actionAddress("usun_projekt_z_serwera"),
         {{"nazwa", nazwa}, {"plik_qrk", plik_qrk}, {"plik_txt", plik_txt}, {"id_user", data.id_user}},
         &dysk::deleted);
}

void dysk::wczytaj_plik_z_serwera(const QString& name)
{
    // The notice stays up during the request; `loaded` takes it down once the project is open.
    komunikat_connection::set_komunikat(title(), lang.txt[85] + "<br>" + lang.txt[86]);
    post("xml_projekt_z_serwera_event", actionAddress("wgraj_zawartosc_pliku", DataKind::KeptProject),
         {{"nazwa_pliku", name}, {"id_user", data.id_user}}, &dysk::loaded);
}

platform::FileFilter dysk::fileFilter(DataKind kind)
{
    switch (kind) {
    case DataKind::Project:
        return {lang.txt[69] + " (*.mvx)", "*.mvx"};
    case DataKind::Table:
        return {"Dane projektu (*.csv)", "*.csv"};
    case DataKind::Picture:
        return {"Podkład", "*.jpg;*.png"};
    // Kinds without a filter of their own, such as `Drawing` and `KeptProject`, end up here as
    // plain text.
    default:
        return {"Text (*.txt)", "*.txt"};
    }
}

platform::FileFilter dysk::fileFilterWithPatterns(DataKind kind)
{
    platform::FileFilter filter = fileFilter(kind);
    // The other descriptions already name their pattern, so only the picture's needs it added:
    // "Podkład(*.jpg;*.png)".
    if (kind == DataKind::Picture)
        filter.description += '(' + filter.patterns + ')';
    return filter;
}

void dysk::save(const QString& text)
{
    Fields fields{{"str", text}};
    // Only a project kept on the server needs an owner, a name and a price beside its text. The
    // PDF is sent only when there is one. `saved` clears the notice shown here.
    if (typ_danych == DataKind::KeptProject) {
        komunikat_connection::set_komunikat(title(), lang.txt[93]);
        fields["id_user"] = data.id_user;
        if (str_pdf)
            fields["str_pdf"] = *str_pdf;
        fields["nazwa_pliku"] = nazwa_pliku;
        fields["cena_koncowa"] = numberText(data.cena_koncowa);
    }
    post("xml_zapisz_event", actionAddress("zapisz", typ_danych), fields, &dysk::saved);
}

// Sends the fields and calls the handler only for the event that says the answer has been fetched;
// other events of the loader are passed over here.
void dysk::post(std::string_view eventType, const QUrl& address, const Fields& fields, AnswerHandler handler)
{
    const auto loader = std::make_shared<kit::get_xml>(eventType);
    loader->adres = address;
    for (const auto& [name, value] : fields.asKeyValueRange())
        loader->dodaj_post(name, value);
    // A handle in its own listener would keep the loader for good.
    loader->listen(eventType, this, [this, handler, source = loader.get()] {
        if (source->event_str == kit::word::pobrano)
            (this->*handler)(source->event_xml);
    });
    loader->get_file();
}

/// A file that the server answered for, but that holds no project that can be shown, says so: the walls
/// stay as they were, and without a word the user would take the file for opened.
void dysk::upload(const QString& path)
{
    // The kind is copied now, since `typ_danych` may be another by the time the answer arrives.
    const auto answered = [this, kind = typ_danych](const platform::http::Answer& answer) {
        const auto root = kit::parseXml(answer.body);
        // The order matters: `opened` needs a parsed root, and it also reports the content, so it
        // has to run for pictures too. Testing the kind first would skip it for them.
        if (!(root && opened(*root)) && isProject(kind))
            alert_connection::set_alert(title(), lang.txt[136]);
    };
    platform::http::upload(uploadURL, path, {.completed = guarded(answered), .refused = kit::alertRefused});
}

void dysk::saved(const dysk_odpowiedz_rekord& answer)
{
    // Both elements are needed below, to tell the kinds apart and to fetch the file, so an answer
    // without them is dropped.
    if (!answer.child(u"nazwa") || !answer.child(u"typ_danych"))
        return;
    if (DataKind(integerOf(answer, u"typ_danych")) == DataKind::KeptProject) {
        komunikat_connection::clear_komunikat();
        alert_connection::set_alert(title(), lang.txt[94]);
        report(word::zapisano_projekt_na_serwerze);
        return;
    }
    // Escaped, so that whatever the server says stays a value in the query of our own script.
    const auto escaped = [&](QStringView element) { return QUrl::toPercentEncoding(answer.textOf(element)); };
    // Other kinds are only prepared by the save: a second request, for the name that the server
    // gave, fetches the file itself.
    kit::openServerPage(
        actionAddress("get_plik&typ_danych=" + escaped(u"typ_danych") + "&plik=" + escaped(u"nazwa")));
}

void dysk::deleted(const dysk_odpowiedz_rekord& answer)
{
    if (integerOf(answer, u"status") < statusDeleted)
        alert_connection::set_alert(title(), lang.txt[71]);
    // Reported after an alert as well, so the event tells that the request was answered and not
    // that the file is gone.
    report(word::skasowano_projekt_z_serwera);
}

void dysk::loaded(const dysk_odpowiedz_rekord& answer)
{
    if (opened(answer))
        komunikat_connection::clear_komunikat();
}

bool dysk::opened(const dysk_odpowiedz_rekord& answer)
{
    // The kind in the answer decides, not `typ_danych`. A picture carries just a path, so it is
    // reported before anything is read as a project.
    const auto kind = DataKind(integerOf(answer, u"typ_danych"));
    if (kind == DataKind::Picture) {
        report(word::wyslano_podklad, UploadedPicture{answer.textOf(u"path")});
        return true;
    }
    const auto project = readProject(answer.textOf(u"str"));
    // Kept and ordinary projects raise the same event; the kind goes along so that listeners can
    // tell them apart.
    if (project && isProject(kind))
        report(word::wgrano_projekt, OpenedProject{kind, *project});
    return project.has_value();
}

} // namespace app
