// The saves' notices as toasts.
#include "game/assembly/save_notice_toasts.h"

#include "game/ui/alerter.h"
#include "game/ui/language_manager.h"

// Shows the store's waiting save notices as toasts, at the start and again whenever a new one is
// signalled. The signal only wakes ShowUntold, which takes the notices from the store itself, so
// early and late ones share one path.
void SaveNoticeToasts::on_started() {
    if (DataManager* store = DataManager::Instance()) {
        notices_ = store->onSaveNotice.connect([this](DataManager::SaveNotice) { ShowUntold(); });
    }
    ShowUntold();
}

void SaveNoticeToasts::ShowUntold() {
    DataManager* store = DataManager::Instance();
    LanguageManager* languages = LanguageManager::Instance();
    // Leaving before TakeNotices keeps the notices in the store for a later call.
    if (store == nullptr || languages == nullptr) {
        return;
    }
    for (const DataManager::SaveNotice notice : store->TakeNotices()) {
        switch (notice) {
        case DataManager::SaveNotice::StoreSetAside:
            Alerter::Show(languages->GetText(kSetAsideText), kSetAsideId);
            break;
        case DataManager::SaveNotice::NotSaving:
            Alerter::Show(languages->GetText(kNotSavingText), kSavingId);
            break;
        case DataManager::SaveNotice::SavingAgain:
            Alerter::Show(languages->GetText(kSavingAgainText), kSavingId);
            break;
        }
    }
}
