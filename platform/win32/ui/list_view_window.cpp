// ListViewWindow: a list view's rows mirrored in batches, its requests for texts answered from
// the model, its in-place rename handed to the model, its columns sized to their texts.
#include "platform/win32/ui/list_view_window.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/ui/window_plan.h"
#include "platform/win32/wide_text.h"

namespace marbloom::win32 {
namespace {

// A cell's text as the model has it; a row without that many sub-items shows nothing there.
const std::string& CellText(const ui::TListView& list, int row, int column) {
  static const std::string kNone;
  if (row < 0 || row >= list.ItemCount() || column < 0) return kNone;
  const ui::TListItem& item = list.Item(row);
  if (column == 0) return item.caption;
  const size_t sub_item = static_cast<size_t>(column - 1);
  return sub_item < item.sub_items.size() ? item.sub_items[sub_item] : kNone;
}

// The longest beginning of `text` (ANSI bytes) that makes at most `units` UTF-16 code units,
// ending with a whole character.
std::string_view FittingPrefix(std::string_view text, int units) {
  const char* const end = text.data() + text.size();
  const char* at = text.data();
  int used = 0;
  while (at < end) {
    const char* next = ::CharNextExA(CP_ACP, at, 0);
    if (next <= at) break;  // an embedded null ends the text as the list view reads it
    const int width =
        ::MultiByteToWideChar(CP_ACP, 0, at, static_cast<int>(next - at), nullptr, 0);
    if (used + width > units) break;
    used += width;
    at = next;
  }
  return text.substr(0, static_cast<size_t>(at - text.data()));
}

// Whether `text` starts with `prefix`, ignoring case, as a list view compares what is typed.
bool StartsWithIgnoringCase(const std::wstring& text, const std::wstring& prefix) {
  return text.size() >= prefix.size() &&
         ::CompareStringOrdinal(text.data(), static_cast<int>(prefix.size()), prefix.data(),
                                static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

ListViewWindow::ListViewWindow(ui::TListView& list, HWND window, HWND frame,
                               const UniqueFont& font, const int& dpi)
    : list_(list), window_(window), frame_(frame), font_(font), dpi_(dpi) {
  rebuild_rows_ = true;
  MirrorNow();
}

int ListViewWindow::Scale(int layout_pixels) const { return ui::ScaleToDpi(layout_pixels, dpi_); }

// --- Rows and columns, mirrored once per batch ---------------------------------------------

void ListViewWindow::Changed(int index) {
  if (index < 0) {
    rebuild_rows_ = true;
  } else {
    rows_changed_ = true;
  }
  if (flush_posted_) return;
  flush_posted_ = ::PostMessageW(frame_, kFlushListMessage,
                                 static_cast<WPARAM>(list_.ControlId()), 0) != FALSE;
  if (!flush_posted_) MirrorNow();  // the queue is full: mirror at once
}

void ListViewWindow::Flush() {
  flush_posted_ = false;
  if (rebuild_rows_ || rows_changed_) MirrorNow();
}

void ListViewWindow::MirrorNow() {
  updating_ = true;
  ::SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
  const int columns = static_cast<int>(list_.Columns().size());
  if (columns_shown_ != columns) {
    while (::SendMessageW(window_, LVM_DELETECOLUMN, 0, 0)) {
    }
    for (int i = 0; i < columns; ++i) {
      std::wstring caption = WideFromUiText(list_.Columns()[static_cast<size_t>(i)].caption);
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
      column.cx = Scale(list_.Columns()[static_cast<size_t>(i)].width);
      column.pszText = caption.data();
      column.iSubItem = i;
      ::SendMessageW(window_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&column));
    }
    columns_shown_ = columns;
  }
  // Rows deleted or the list rebuilt: it starts again without selection, at the top, as when
  // its rows are deleted and inserted again. Rows added or changed leave the selection and the
  // scroll position alone.
  if (rebuild_rows_) ::SendMessageW(window_, LVM_DELETEALLITEMS, 0, 0);
  ::SendMessageW(window_, LVM_SETITEMCOUNT, static_cast<WPARAM>(list_.ItemCount()),
                 LVSICF_NOSCROLL);
  rebuild_rows_ = false;
  rows_changed_ = false;
  SizeColumns();
  ::SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(window_, nullptr, TRUE);
  updating_ = false;
}

// Columns are sized by measuring their texts here, in one device context: the list view's own
// LVSCW_AUTOSIZE measures every cell through the control and, under Wine, takes a quarter of a
// second for 1,000 rows.
void ListViewWindow::SizeColumns() {
  const WindowDcWithFont measuring(window_, font_.get());
  const HDC dc = measuring.get();
  // The room a cell or a header leaves around its text.
  const int margin = Scale(12);
  const auto width_of_ansi = [dc](const std::string& text) {
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
  };
  for (size_t i = 0; i < list_.Columns().size(); ++i) {
    const ui::TListColumn& column = list_.Columns()[i];
    int width = Scale(column.width);
    if (column.auto_size == ui::TListColumn::AutoSize::kToCaption) {
      const std::wstring caption = WideFromUiText(column.caption);
      SIZE size{};
      ::GetTextExtentPoint32W(dc, caption.data(), static_cast<int>(caption.size()), &size);
      width = static_cast<int>(size.cx) + margin;
    } else if (column.auto_size == ui::TListColumn::AutoSize::kToContent) {
      int widest = 0;
      for (int row = 0; row < list_.ItemCount(); ++row) {
        widest = std::max(widest, width_of_ansi(CellText(list_, row, static_cast<int>(i))));
      }
      width = widest + margin;
    }
    ::SendMessageW(window_, LVM_SETCOLUMNWIDTH, i, MAKELPARAM(width, 0));
  }
}

// --- The list view's requests and reports --------------------------------------------------

std::optional<LRESULT> ListViewWindow::OnNotify(NMHDR& header) {
  switch (header.code) {
    case LVN_GETDISPINFOA:
      return AnswerTextRequest(reinterpret_cast<NMLVDISPINFOA&>(header).item);
    case LVN_GETDISPINFOW:
      return AnswerTextRequest(reinterpret_cast<NMLVDISPINFOW&>(header).item);
    case LVN_ODFINDITEMA:
    case LVN_ODFINDITEMW: {
      // The two differ only in the type of the text typed.
      const auto& find = reinterpret_cast<const NMLVFINDITEMW&>(header);
      if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz) return -1;
      return FindRow(find, header.code == LVN_ODFINDITEMW
                               ? std::wstring(find.lvfi.psz)
                               : WideFromAnsi(reinterpret_cast<const NMLVFINDITEMA&>(header).lvfi.psz));
    }
    case LVN_ENDLABELEDITA: {
      const LVITEMA& item = reinterpret_cast<const NMLVDISPINFOA&>(header).item;
      return TakeRename(item.iItem, item.pszText);
    }
    case LVN_ENDLABELEDITW: {
      const LVITEMW& item = reinterpret_cast<const NMLVDISPINFOW&>(header).item;
      if (!item.pszText) return TakeRename(item.iItem, nullptr);
      const std::string ansi = AnsiFromWide(item.pszText);
      return TakeRename(item.iItem, ansi.c_str());
    }
    default:
      return std::nullopt;
  }
}

LRESULT ListViewWindow::AnswerTextRequest(LVITEMA& item) {
  if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return 0;
  const std::string& text = CellText(list_, item.iItem, item.iSubItem);
  if (text.size() < static_cast<size_t>(item.cchTextMax)) {
    std::memcpy(item.pszText, text.c_str(), text.size() + 1);
  } else {
    // Too long for the buffer: the list view takes the text from here instead, cut where a list
    // view that kept it would cut it, after cchTextMax - 1 UTF-16 code units.
    served_text_ = FittingPrefix(text, item.cchTextMax - 1);
    item.pszText = served_text_.data();
  }
  return 0;
}

LRESULT ListViewWindow::AnswerTextRequest(LVITEMW& item) const {
  if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return 0;
  ::lstrcpynW(item.pszText, WideFromAnsi(CellText(list_, item.iItem, item.iSubItem)).c_str(),
              item.cchTextMax);
  return 0;
}

// Typing in the list: the first row from iStart on (then from the top, with LVFI_WRAP) whose
// first column starts with what was typed (LVFI_PARTIAL) or is it.
LRESULT ListViewWindow::FindRow(const NMLVFINDITEMW& find, const std::wstring& wanted) const {
  const int rows = list_.ItemCount();
  const int start = find.iStart >= 0 && find.iStart < rows ? find.iStart : 0;
  const int searched = find.lvfi.flags & LVFI_WRAP ? rows : rows - start;
  for (int i = 0; i < searched; ++i) {
    const int row = (start + i) % rows;
    const std::wstring caption = WideFromAnsi(list_.Item(row).caption);
    if (find.lvfi.flags & LVFI_PARTIAL ? StartsWithIgnoringCase(caption, wanted)
                                       : ::lstrcmpiW(caption.c_str(), wanted.c_str()) == 0) {
      return row;
    }
  }
  return -1;
}

// The user ended renaming `row` in place with `ansi_text`, or cancelled it (null). TRUE when
// the model took the name; a refused name goes back to the row's own.
LRESULT ListViewWindow::TakeRename(int row, const char* ansi_text) {
  if (!ansi_text || updating_) return FALSE;
  return list_.UserEditCaption(row, ansi_text) ? TRUE : FALSE;
}

}  // namespace marbloom::win32
