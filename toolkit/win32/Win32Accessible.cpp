#include "toolkit/win32/Win32Accessible.h"

#include <oleacc.h>
#include <oleidl.h>

#include <new>
#include <utility>

#include "toolkit/win32/WideText.h"

namespace win32 {
namespace {

// What is taken from the accessibility libraries, loaded on first use and
// kept for the life of the process (objects handed out may be called late).
struct TAccessibilityApi {
  decltype(&::CreateStdAccessibleObject) CreateStdAccessibleObject = nullptr;
  decltype(&::LresultFromObject) LresultFromObject = nullptr;
  decltype(&::SysAllocString) SysAllocString = nullptr;
};

template <class F>
bool Load(HMODULE module, const char* name, F& function) {
  if (module == nullptr) return false;
  // Through the one function pointer type that converts to every other.
  function = reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
  return function != nullptr;
}

// The functions, once loaded and COM started on this thread (our windows all
// live on one thread); null if that could not be done.
const TAccessibilityApi* AccessibilityApi() {
  static const TAccessibilityApi* api = []() -> const TAccessibilityApi* {
    static TAccessibilityApi loaded;
    HMODULE ole32 = LoadLibraryW(L"ole32.dll");
    HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
    HMODULE oleaut32 = LoadLibraryW(L"oleaut32.dll");
    decltype(&::CoInitializeEx) coInitializeEx = nullptr;
    if (!Load(ole32, "CoInitializeEx", coInitializeEx) ||
        !Load(oleacc, "CreateStdAccessibleObject", loaded.CreateStdAccessibleObject) ||
        !Load(oleacc, "LresultFromObject", loaded.LresultFromObject) ||
        !Load(oleaut32, "SysAllocString", loaded.SysAllocString)) {
      return nullptr;
    }
    // Handing an object to another process needs COM on this thread; a
    // thread that has it already (in either model) serves as well.
    const HRESULT started = coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(started) && started != RPC_E_CHANGED_MODE) return nullptr;
    return &loaded;
  }();
  return api;
}

bool IsSelf(const VARIANT& child) {
  return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// COM interfaces have no virtual destructor: a COM object is destroyed by
// its own Release, never through an interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The system's accessible object of a window's client area, answering with
// our name and role for the window itself and as the system does for all
// else.
class TNamedClient final : public IAccessible, public IOleWindow {
 public:
  TNamedClient(const TAccessibilityApi& api, IAccessible* system, HWND hwnd,
               std::shared_ptr<const std::wstring> name, LONG role)
      : api_(api), system_(system), hwnd_(hwnd), name_(std::move(name)), role_(role) {}
  TNamedClient(const TNamedClient&) = delete;
  TNamedClient& operator=(const TNamedClient&) = delete;

  // ---- IUnknown ----
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IDispatch)) ||
        IsEqualIID(iid, __uuidof(IAccessible))) {
      *object = static_cast<IAccessible*>(this);
    } else if (IsEqualIID(iid, __uuidof(IOleWindow))) {
      *object = static_cast<IOleWindow*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // ---- IDispatch ----
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return system_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return system_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return system_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argError) override {
    return system_->Invoke(id, iid, locale, flags, params, result, exception, argError);
  }

  // ---- IAccessible: name and role ours, all else the system's ----
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    if (!IsSelf(child) || name_->empty()) return system_->get_accName(child, name);
    *name = api_.SysAllocString(name_->c_str());
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    if (!IsSelf(child)) return system_->get_accRole(child, role);
    role->vt = VT_I4;
    role->lVal = role_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return system_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return system_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return system_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return system_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return system_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return system_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return system_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return system_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return system_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return system_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return system_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return system_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return system_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return system_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return system_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
    return system_->accHitTest(left, top, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return system_->accDoDefaultAction(child);
  }
  // The name is the program's to give.
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT /*child*/, BSTR /*name*/) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return system_->put_accValue(child, value);
  }

  // ---- IOleWindow: the window this object is ----
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* hwnd) override {
    if (hwnd == nullptr) return E_POINTER;
    *hwnd = hwnd_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL /*enter*/) override { return E_NOTIMPL; }

 private:
  ~TNamedClient() { system_->Release(); }

  const TAccessibilityApi& api_;
  IAccessible* system_;
  HWND hwnd_;
  std::shared_ptr<const std::wstring> name_;
  LONG role_;
  LONG references_ = 1;
};

#pragma GCC diagnostic pop

}  // namespace

void TAccessibleName::Set(const std::string& name) {
  *name_ = Widen(name);
}

std::optional<LRESULT> TAccessibleName::Answer(HWND hwnd, WPARAM wParam, LPARAM lParam) const {
  // The object id comes as a DWORD in the low half of lParam.
  if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT) || name_->empty()) {
    return std::nullopt;
  }
  const TAccessibilityApi* api = AccessibilityApi();
  if (api == nullptr) return std::nullopt;
  IAccessible* system = nullptr;
  if (FAILED(api->CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&system))) ||
      system == nullptr) {
    return std::nullopt;
  }
  auto* named = new (std::nothrow) TNamedClient(*api, system, hwnd, name_, role_);
  if (named == nullptr) {
    system->Release();
    return std::nullopt;
  }
  const LRESULT result =
      api->LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(named));
  named->Release();
  // A failure is an HRESULT; the system's own object then answers.
  if (FAILED(static_cast<HRESULT>(result))) return std::nullopt;
  return result;
}

}  // namespace win32
