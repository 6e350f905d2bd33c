object EEGCursorForm: TEEGCursorForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'EEG Cursor'
  ClientHeight = 166
  ClientWidth = 193
  Color = clSilver
  FormStyle = fsStayOnTop
  Position = poDesktopCenter
  Visible = False
end
