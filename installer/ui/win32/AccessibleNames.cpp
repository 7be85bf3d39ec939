/*
 * Annotates a dialog's controls for screen readers through the system's accessibility property
 * service. NameControls holds COM open for the length of the call and looks up each templated
 * control by its id, so the dialog's controls must already exist.
 */
#include "ui/win32/AccessibleNames.h"

#include <oleacc.h>

#include <string>

#include "ui/win32/dialogkit/WideText.h"

namespace gh::win32 {

namespace {

// COM for the calls below, on the dialog's thread; a thread that already has it keeps it.
class ComScope {
  public:
    ComScope() : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        // Success includes S_FALSE, given when the thread already had COM, and that call must be
        // balanced too. A failed call, as on a thread with another threading model, must not be.
        if (SUCCEEDED(m_result)) {
            CoUninitialize();
        }
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

  private:
    HRESULT m_result;
};

constexpr DWORD kClient = static_cast<DWORD>(OBJID_CLIENT);

}  // namespace

HRESULT NameControls(HWND dialog, const dialogkit::DialogTemplate& dialogTemplate) {
    // Declared before the service pointer is obtained and destroyed on return, so COM outlasts the
    // Release below.
    const ComScope com;
    IAccPropServices* services = nullptr;
    HRESULT result = CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IAccPropServices, reinterpret_cast<void**>(&services));
    if (FAILED(result)) {
        return result;
    }
    // One control's failure does not stop the rest from being named; only the first error is kept
    // for the caller.
    const auto keepFirstFailure = [&result](HRESULT hr) {
        if (FAILED(hr) && SUCCEEDED(result)) {
            result = hr;
        }
    };
    for (const dialogkit::ControlTemplate& control : dialogTemplate.controls) {
        // Without an id there is no way to find the window, so such controls are skipped, as are
        // ids the dialog does not have.
        HWND window = control.id == dialogkit::kNoId ? nullptr : GetDlgItem(dialog, control.id);
        if (window == nullptr) {
            continue;
        }
        const std::wstring name = Utf8ToWide(control.accessibleName);
        if (!name.empty()) {
            keepFirstFailure(services->SetHwndPropStr(window, kClient, CHILDID_SELF,
                                                      PROPID_ACC_NAME, name.c_str()));
        }
        const std::wstring description = Utf8ToWide(control.accessibleDescription);
        if (!description.empty()) {
            keepFirstFailure(services->SetHwndPropStr(window, kClient, CHILDID_SELF,
                                                      PROPID_ACC_DESCRIPTION, description.c_str()));
        }
        if (control.kind == dialogkit::ControlKind::BlackFrame && !name.empty()) {
            VARIANT role{};
            role.vt = VT_I4;
            role.lVal = ROLE_SYSTEM_GRAPHIC;
            keepFirstFailure(
                services->SetHwndProp(window, kClient, CHILDID_SELF, PROPID_ACC_ROLE, role));
        }
    }
    // Releasing the service does not clear the annotations, which belong to the windows.
    services->Release();
    return result;
}

}  // namespace gh::win32
