/*
 * Hands each call on to its dialog through that dialog's link. A link holds its dialog weakly, so
 * something else has to own what the build function returns, or the next raise builds another.
 */
#include "kit/communication/connections.h"

#include "kit/communication/dialogs.h"

namespace kit {

void alert_connection::set_alert(const QString& subject, const QString& body, const QString& param)
{
    if (const auto dialog = o_alert.raised())
        dialog->set_alert(subject, body, param);
}

void confirm_connection::set_confirm(Answer onYes, Answer onNo, Answer onCancel, const QString& subject,
                                     const QString& body)
{
    // With no dialog to raise, the three answers are dropped and none of them is called.
    if (const auto dialog = o_confirm.raised())
        dialog->set_confirm(std::move(onYes), std::move(onNo), std::move(onCancel), subject, body);
}

void komunikat_connection::set_komunikat(const QString& subject, const QString& body)
{
    if (const auto dialog = o_komunikat.raised())
        dialog->set_komunikat(subject, body);
}

void komunikat_connection::clear_komunikat()
{
    // Uses built(), not raised(): with no dialog yet there is no notice to take down.
    if (const auto dialog = o_komunikat.built())
        dialog->clear_komunikat();
}

void chmurka_connection::set_chmurka(const Ptr<Clip>& target, const QString& subject, const QString& body,
                                     const QString& clipList)
{
    if (const auto dialog = o_chmurka.raised())
        dialog->set_chmurka(target, subject, body, clipList);
}

} // namespace kit
