#pragma once

#include "app/fizykaBudowli/epd/epd_records.h"
#include "app/kalkulator/mail/mail_records.h"
#include "app/records.h"
#include "kit/drukuj/druk_records.h"

namespace app {

/// The report in its two forms, which say the same line for line.
struct Report {
    kit::druk_sekcja_rekord section;
    mail_rekord mail;
};

/// Writes the report in the live language: a summary of the walls, the product and its thickness in mm,
/// the four results for each of three fuels, and the disclaimer.
Report buildReport(const lista_scian& walls, const QString& product, double thickness,
                   const std::vector<wspolczynnik_epd_rekord>& results);

} // namespace app
