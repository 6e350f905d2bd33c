object EyeCursorForm: TEyeCursorForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'EyeCursor'
  ClientHeight = 129
  ClientWidth = 192
  Color = clSilver
  FormStyle = fsStayOnTop
  Position = poDesktopCenter
  Visible = False
end
