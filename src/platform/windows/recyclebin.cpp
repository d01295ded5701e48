// The Recycle Bin's shell folder: an item is known by the folder it was deleted from (the
// "Original Location" column), its name, and the time it was deleted.
#include "platform/windows/recyclebin.h"

#include "platform/windows/win32.h"

#include <shellapi.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <wrl/client.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lw::platform {

namespace {

using Microsoft::WRL::ComPtr;
using Path = std::filesystem::path;

// The shell's objects live in a single-threaded apartment; a thread that already has one (the
// window's, which Qt's drag and drop set up) keeps it.
class ComApartment {
public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComApartment()
    {
        if (SUCCEEDED(result_))
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    bool usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};

struct ItemIdFree {
    void operator()(ITEMIDLIST* id) const { CoTaskMemFree(id); }
};
using ItemId = std::unique_ptr<ITEMIDLIST, ItemIdFree>;

std::wstring TakeText(STRRET& text, PCUITEMID_CHILD item)
{
    wchar_t* value = nullptr;
    if (FAILED(StrRetToStrW(&text, item, &value)) || !value)
        return {};
    std::wstring taken(value);
    CoTaskMemFree(value);
    return taken;
}

bool SameText(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

std::wstring WithoutEndSeparator(std::wstring folder)
{
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    return folder;
}

// One item of the Recycle Bin, with what tells it from the others.
struct RecycledItem {
    ItemId id;
    std::optional<double> deleted;  // the shell's DATE, where it gives one
};

class RecycleBinFolder {
public:
    bool open()
    {
        ComPtr<IShellFolder> desktop;
        PIDLIST_ABSOLUTE bin = nullptr;
        if (FAILED(SHGetDesktopFolder(&desktop)) ||
            FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_BITBUCKET, &bin)))
            return false;
        const ItemId binId(bin);
        if (FAILED(desktop->BindToObject(binId.get(), nullptr, IID_PPV_ARGS(&folder_))))
            return false;
        return findOriginColumn();
    }

    // The items deleted from `original`, in the order the bin lists them.
    std::vector<RecycledItem> itemsFrom(const Path& original) const
    {
        std::vector<RecycledItem> found;
        ComPtr<IEnumIDList> items;
        const SHCONTF wanted = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;
        if (folder_->EnumObjects(nullptr, wanted, &items) != S_OK || !items)
            return found;
        PITEMID_CHILD next = nullptr;
        while (items->Next(1, &next, nullptr) == S_OK) {
            ItemId item(next);
            if (cameFrom(item.get(), original))
                found.push_back({std::move(item), deletedAt(item.get())});
        }
        return found;
    }

    bool undelete(PCUITEMID_CHILD item) const
    {
        ComPtr<IContextMenu> menu;
        if (FAILED(folder_->GetUIObjectOf(nullptr, 1, &item, IID_IContextMenu, nullptr,
                                          reinterpret_cast<void**>(menu.GetAddressOf()))))
            return false;
        // Some shell menus know their verbs only once they have filled a menu.
        const HMENU popup = CreatePopupMenu();
        if (popup)
            menu->QueryContextMenu(popup, 0, 1, 0x7FFF, CMF_NORMAL);
        CMINVOKECOMMANDINFO command{};
        command.cbSize = sizeof(command);
        command.fMask = CMIC_MASK_FLAG_NO_UI;
        command.lpVerb = "undelete";
        command.nShow = SW_SHOWNORMAL;
        const HRESULT result = menu->InvokeCommand(&command);
        if (popup)
            DestroyMenu(popup);
        return SUCCEEDED(result);
    }

private:
    bool findOriginColumn()
    {
        SHCOLUMNID column{};
        for (UINT index = 0; SUCCEEDED(folder_->MapColumnToSCID(index, &column)); ++index) {
            if (column.fmtid == FMTID_Displaced && column.pid == PID_DISPLACED_FROM) {
                originColumn_ = index;
                return true;
            }
        }
        return false;
    }

    std::wstring nameOf(PCUITEMID_CHILD item, SHGDNF form) const
    {
        STRRET text{};
        if (FAILED(folder_->GetDisplayNameOf(item, form, &text)))
            return {};
        return TakeText(text, item);
    }

    std::wstring originOf(PCUITEMID_CHILD item) const
    {
        SHELLDETAILS details{};
        if (FAILED(folder_->GetDetailsOf(item, originColumn_, &details)))
            return {};
        return TakeText(details.str, item);
    }

    // Explorer may show a name without its extension; the item's own file in the bin keeps it,
    // so that a log and its sidecar of the same base name stay apart.
    bool namedAs(PCUITEMID_CHILD item, const Path& name) const
    {
        const std::wstring shown = nameOf(item, SHGDN_INFOLDER);
        if (SameText(shown, name.native()))
            return true;
        const std::wstring kept = nameOf(item, SHGDN_FORPARSING);
        return SameText(shown, name.stem().native()) &&
               SameText(Path(kept).extension().native(), name.extension().native());
    }

    bool cameFrom(PCUITEMID_CHILD item, const Path& original) const
    {
        return SameText(WithoutEndSeparator(originOf(item)),
                        WithoutEndSeparator(original.parent_path().native())) &&
               namedAs(item, original.filename());
    }

    std::optional<double> deletedAt(PCUITEMID_CHILD item) const
    {
        const SHCOLUMNID deletedColumn{FMTID_Displaced, PID_DISPLACED_DATE};
        VARIANT value;
        VariantInit(&value);
        std::optional<double> deleted;
        if (SUCCEEDED(folder_->GetDetailsEx(item, &deletedColumn, &value)) && value.vt == VT_DATE)
            deleted = value.date;
        VariantClear(&value);
        return deleted;
    }

    ComPtr<IShellFolder2> folder_;
    UINT originColumn_ = 0;
};

// The item deleted last: with one there is no doubt; with several, only the deletion times
// tell, and where the shell gives none the choice is left to the user's Explorer.
const RecycledItem* LastDeleted(const std::vector<RecycledItem>& items)
{
    if (items.size() == 1)
        return &items.front();
    const RecycledItem* last = nullptr;
    for (const RecycledItem& item : items) {
        if (!item.deleted)
            return nullptr;
        if (!last || *item.deleted > *last->deleted)
            last = &item;
    }
    return last;
}

bool PathIsTaken(const Path& path)
{
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

}  // namespace

std::size_t CountRecycledFrom(const Path& original)
{
    const ComApartment apartment;
    RecycleBinFolder bin;
    if (!apartment.usable() || !bin.open())
        return 0;
    return bin.itemsFrom(original).size();
}

RecycleBinRestore RestoreRecycled(const Path& original)
{
    const ComApartment apartment;
    RecycleBinFolder bin;
    if (!apartment.usable() || !bin.open())
        return RecycleBinRestore::Refused;
    const std::vector<RecycledItem> items = bin.itemsFrom(original);
    if (items.empty())
        return RecycleBinRestore::NotFound;
    const RecycledItem* last = LastDeleted(items);
    if (!last)
        return RecycleBinRestore::Ambiguous;
    if (PathIsTaken(original))
        return RecycleBinRestore::NameTaken;
    if (!bin.undelete(last->id.get()))
        return RecycleBinRestore::Refused;
    const DWORD attributes = GetFileAttributesW(original.c_str());
    const bool back = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    return back && bin.itemsFrom(original).size() < items.size() ? RecycleBinRestore::Restored
                                                                 : RecycleBinRestore::Refused;
}

}  // namespace lw::platform
