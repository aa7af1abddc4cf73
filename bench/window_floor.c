/* The floor of the window benchmark: one window with the same controls as Marbloom's settings
 * window (a tab control with two pages, a combo box, edits, check boxes, radio buttons, buttons,
 * labels, a group box, bevels, the icon, a report list view with twelve columns, tooltips), in
 * the same font, made with plain Win32 calls. With the argument "load" it also reads the JAR
 * list the way the window does (one open per entry, eleven reads) into a plain array. It shows
 * its window and waits for input: what is left of Marbloom's start-up time is its own. */
#include <windows.h>
#include <commctrl.h>

/* One row of the window's layout: which parent it goes on, its class, caption and style, and its
   position and size in pixels within that parent. */
struct control {
  /* An index into pages in WinMain, where pages[0] is the top-level window itself. */
  int page; /* 0: the window, 1 or 2: a tab page */
  const WCHAR* window_class;
  const WCHAR* text;
  DWORD style;
  int x, y, width, height;
};

/* BS_CHECKBOX and BS_RADIOBUTTON, unlike their AUTO forms, do not change their check on a click by
   themselves, and nothing here changes it. */
#define BTN (WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON)
#define CHK (WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX)
/* No WS_TABSTOP here: the first radio button of the group adds it, so Tab stops once on the group
   rather than on each button. */
#define RAD (WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON)
#define EDT (WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL)
#define LBL (WS_CHILD | WS_VISIBLE | SS_NOTIFY)

/* Each row's control ID is 1000 plus its index in this table, assigned in WinMain's loop; for
   example the combo box, the fourth row, gets 1003. */
static const struct control controls[] = {
    {0, L"BUTTON", L"OK", BTN, 56, 344, 73, 25},
    {0, L"BUTTON", L"\x30AD\x30E3\x30F3\x30BB\x30EB", BTN, 136, 344, 75, 25},
    {0, L"BUTTON", L"\x9069\x7528", BTN | WS_DISABLED, 216, 344, 75, 25},
    {1, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL, 16, 24, 193, 200},
    {1, L"STATIC", L"JAR", LBL, 16, 8, 193, 12},
    {1, L"EDIT", L"", EDT, 16, 88, 193, 20},
    {1, L"STATIC", L"class", LBL, 16, 72, 193, 12},
    {1, L"BUTTON", L"package", CHK, 16, 120, 193, 17},
    {1, L"EDIT", L"", EDT, 16, 136, 193, 20},
    {1, L"BUTTON", L"CLASSPATH", CHK, 16, 168, 193, 17},
    {1, L"EDIT", L"", EDT | WS_DISABLED, 16, 184, 193, 20},
    {1, L"BUTTON", L"...", BTN | WS_DISABLED, 216, 184, 49, 17},
    {1, L"BUTTON", L"args", CHK, 16, 216, 193, 17},
    {1, L"EDIT", L"", EDT | WS_DISABLED, 16, 232, 193, 20},
    {1, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 8, 256, 257, 2},
    {1, L"BUTTON", L"add", BTN | BS_DEFPUSHBUTTON, 8, 269, 121, 25},
    {1, L"BUTTON", L"remove", BTN, 142, 269, 123, 25},
    {1, L"BUTTON", L"manifest", CHK, 16, 48, 193, 17},
    {1, L"BUTTON", L"Java...", BTN, 216, 232, 49, 17},
    {2, L"BUTTON", L"JDK/JRE", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 8, 8, 257, 209},
    {2, L"BUTTON", L"1.1", RAD | WS_TABSTOP, 16, 32, 177, 17},
    {2, L"STATIC", L"JREW.EXE", LBL, 32, 56, 146, 12},
    {2, L"EDIT", L"", EDT, 32, 72, 161, 20},
    {2, L"BUTTON", L"...", BTN, 200, 72, 49, 17},
    {2, L"BUTTON", L"1.2", RAD, 16, 120, 177, 17},
    {2, L"STATIC", L"JAVAW.EXE", LBL | WS_DISABLED, 32, 144, 155, 12},
    {2, L"EDIT", L"", EDT | WS_DISABLED, 32, 160, 161, 20},
    {2, L"BUTTON", L"...", BTN | WS_DISABLED, 200, 160, 49, 17},
    {2, L"BUTTON", L"relation", CHK, 24, 224, 225, 17},
    {2, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 8, 248, 257, 2},
    {2, L"BUTTON", L"uninstall", BTN, 152, 264, 99, 25},
};

/* Only WM_DESTROY is handled: it posts WM_QUIT so that the loop in WinMain ends when the window is
   closed. */
static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

/* Eleven values are read per entry; the list view gets one column more than this. */
#define ENTRY_VALUES 11

struct entry {
  char values[ENTRY_VALUES][64];
};

/* The entries are read into a zeroed heap block and then left unused; only the cost of the reads
   counts. */
static void load_jar_list(void) {
  static const char* names[ENTRY_VALUES] = {"UseClasspath", "Classpath", "UsePackage", "PackageName",
                                            "ClassName", "UseOption", "Option", "UseManifest",
                                            "UseJavaOption", "JavaOption", "JavaPath"};
  HKEY list, key;
  DWORD count = 0, index, v;
  struct entry* entries;
  char name[512];
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Ostrivel\\Marbloom\\JarList", 0, KEY_READ, &list)) return;
  /* The subkey count sizes the array before enumerating. */
  RegQueryInfoKeyA(list, NULL, NULL, NULL, &count, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
  entries = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof *entries * (count + 1));
  for (index = 0; index < count; ++index) {
    DWORD length = sizeof name;
    /* An enumeration failure ends the loop, so entries whose index was not reached stay zeroed. */
    if (RegEnumKeyExA(list, index, name, &length, NULL, NULL, NULL, NULL)) break;
    if (RegOpenKeyExA(list, name, 0, KEY_READ, &key)) continue;
    for (v = 0; v < ENTRY_VALUES; ++v) {
      /* One byte less than the slot, so the last byte of the zeroed slot is never written. */
      DWORD size = sizeof entries[index].values[v] - 1;
      RegQueryValueExA(key, names[v], NULL, NULL, (BYTE*)entries[index].values[v], &size);
    }
    RegCloseKey(key);
  }
  RegCloseKey(list);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR args, int show) {
  INITCOMMONCONTROLSEX common;
  WNDCLASSEXW window_class;
  HWND window, tabs, pages[3], tooltip, list;
  HFONT font;
  TCITEMW tab;
  LVCOLUMNW column;
  TOOLINFOW tool;
  MSG message;
  int i;
  (void)previous;
  ZeroMemory(&window_class, sizeof window_class);
  ZeroMemory(&tab, sizeof tab);
  ZeroMemory(&column, sizeof column);
  ZeroMemory(&tool, sizeof tool);
  common.dwSize = sizeof common;
  common.dwICC = ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES;
  window_class.cbSize = sizeof window_class;
  tab.mask = TCIF_TEXT;
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  tool.cbSize = sizeof tool;
  /* WinMain's argument excludes the program name, so only an exact "load" matches; the list is
     read before any window is made, so the reads fall inside the measured start-up time. */
  if (args && lstrcmpA(args, "load") == 0) load_jar_list();
  InitCommonControlsEx(&common);
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
  /* System colour brushes are passed as the colour index plus one. */
  window_class.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  window_class.lpszClassName = L"FloorWindow";
  RegisterClassExW(&window_class);
  /* WS_EX_CONTROLPARENT lets IsDialogMessageW move the focus through the controls of the child
     pages as well. */
  window = CreateWindowExW(WS_EX_CONTROLPARENT, L"FloorWindow", L"Marbloom",
                           WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_HSCROLL | WS_VSCROLL,
                           CW_USEDEFAULT, CW_USEDEFAULT, 306, 424, NULL, NULL, instance, NULL);
  /* A negative height asks for a character height of 12 logical units, not a cell height. */
  font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0,
                     L"\xFF2D\xFF33 \xFF30\x30B4\x30B7\x30C3\x30AF");
  tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, NULL, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, window, NULL, instance, NULL);
  tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 8, 8, 281, 329, window, NULL, instance, NULL);
  SendMessageW(tabs, WM_SETFONT, (WPARAM)font, 0);
  tab.pszText = L"\x30A2\x30D7\x30EA\x30B1\x30FC\x30B7\x30E7\x30F3\x767B\x9332";
  SendMessageW(tabs, TCM_INSERTITEMW, 0, (LPARAM)&tab);
  tab.pszText = L"\x74B0\x5883\x8A2D\x5B9A";
  SendMessageW(tabs, TCM_INSERTITEMW, 1, (LPARAM)&tab);
  /* Page 0 controls go straight onto the top-level window. */
  pages[0] = window;
  for (i = 1; i <= 2; ++i) {
    /* The two pages are plain static windows laid over the tab control's display area, children of
       the main window, not of the tab control; only page 1 starts visible. */
    pages[i] = CreateWindowExW(WS_EX_CONTROLPARENT, L"STATIC", L"", WS_CHILD | (i == 1 ? WS_VISIBLE : 0),
                               12, 30, 273, 303, window, NULL, instance, NULL);
  }
  for (i = 0; i < (int)(sizeof controls / sizeof controls[0]); ++i) {
    const struct control* c = &controls[i];
    /* Only EDIT and COMBOBOX start with 'E' or 'C' among the classes used, so just those get the
       sunken edge. */
    HWND child = CreateWindowExW(c->window_class[0] == 'E' || c->window_class[0] == 'C' ? WS_EX_CLIENTEDGE : 0,
                                 c->window_class, c->text, c->style, c->x, c->y, c->width, c->height,
                                 pages[c->page], (HMENU)(INT_PTR)(1000 + i), instance, NULL);
    SendMessageW(child, WM_SETFONT, (WPARAM)font, 0);
    /* TTF_IDISHWND makes uId the control's handle, and TTF_SUBCLASS lets the tooltip watch that
       control's mouse messages itself. */
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = (UINT_PTR)child;
    tool.lpszText = (LPWSTR)c->text;
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, (LPARAM)&tool);
  }
  CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ICON, 8, 344, 32, 32, window, NULL, instance, NULL);
  list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS,
                         304, 64, 249, 73, window, NULL, instance, NULL);
  SendMessageW(list, WM_SETFONT, (WPARAM)font, 0);
  /* Twelve columns of width 50, matching the settings window's list view. */
  for (i = 0; i < ENTRY_VALUES + 1; ++i) {
    column.pszText = L"column";
    column.cx = 50;
    SendMessageW(list, LVM_INSERTCOLUMNW, i, (LPARAM)&column);
  }
  ShowWindow(window, show);
  UpdateWindow(window);
  /* GetMessageW returns 0 on WM_QUIT and -1 on error; both end the loop. */
  while (GetMessageW(&message, NULL, 0, 0) > 0) {
    /* IsDialogMessageW handles Tab and the other dialog keys for the window, and its messages are
       not dispatched again. */
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
