#pragma once

#include "app/kalkulator/screen.h"
#include "kit/connection/xml.h"

namespace app {

namespace word {
inline constexpr std::string_view wgrano_projekt = "wgrano_projekt";
inline constexpr std::string_view wyslano_podklad = "wyslano_podklad";
inline constexpr std::string_view zapisano_projekt_na_serwerze = "zapisano_projekt_na_serwerze";
inline constexpr std::string_view skasowano_projekt_z_serwera = "skasowano_projekt_z_serwera";
} // namespace word

/// What the store saves or opens, by the numbers that the server knows.
enum class DataKind { None = 0, Project = 1, Table = 2, Picture = 3, Drawing = 4, KeptProject = 11 };

/// What is saved as it is, without encoding.
struct PlainTexts {
    QString str;     ///< A table.
    QString str_dxf; ///< A drawing.
};

struct OpenedProject {
    DataKind typ_danych = DataKind::None;
    projekt_rekord d;
};

struct UploadedPicture {
    QString path; ///< Where the server keeps it.
};

/// The project store. It saves by way of the server, which hands the file to the browser as a download,
/// and opens a file by having the server read it. It also knows projects that stay on the server, and
/// three more kinds of data, none of which the calculator uses. A failed request is never reported or shown,
/// but for another account's program at the server's address, which gets nothing and which the alert tells.
class dysk final
    : public protokol_ekranu<platform::Dispatcher, std::variant<OpenedProject, UploadedPicture>> {
public:
    explicit dysk(std::string_view eventType) : protokol_ekranu(eventType) {}

    /// For the saves and opens that follow.
    void ustaw_rodzaj_danych(DataKind kind) { typ_danych = kind; }
    // Each sends nothing unless what it is given suits the kind.
    void eksportuj_dane(const projekt_rekord& project);
    void eksportuj_dane(const PlainTexts& texts);
    /// Lets the user choose a file, and opens it.
    void importuj_dane();

    void usun_plik_z_serwera(const QString& nazwa, const QString& plik_qrk, const QString& plik_txt);
    void wczytaj_plik_z_serwera(const QString& name);

    static platform::FileFilter fileFilter(DataKind kind);
    /// The same, except that a picture's description names its patterns too.
    static platform::FileFilter fileFilterWithPatterns(DataKind kind);
    static constexpr auto& wyczysc_obiekt = metody::wyczysc_obiekt;

    // Sent with a project that is to stay on the server
    QString nazwa_pliku;
    std::optional<QString> str_pdf;

private:
    using Fields = QMap<QString, QString>;
    using dysk_odpowiedz_rekord = kit::XmlElement;
    using AnswerHandler = void (dysk::*)(const dysk_odpowiedz_rekord&);

    void save(const QString& text);
    void post(std::string_view eventType, const QUrl& address, const Fields& fields, AnswerHandler handler);
    void upload(const QString& path);

    void saved(const dysk_odpowiedz_rekord& answer);
    void deleted(const dysk_odpowiedz_rekord& answer);
    void loaded(const dysk_odpowiedz_rekord& answer);
    /// Tells whether the answer could be read.
    bool opened(const dysk_odpowiedz_rekord& answer);

    DataKind typ_danych = DataKind::None;
    QUrl uploadURL;
};

} // namespace app
