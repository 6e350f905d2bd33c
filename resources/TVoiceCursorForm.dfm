object VoiceCursorForm: TVoiceCursorForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'VoiceCursor'
  ClientHeight = 220
  ClientWidth = 192
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
end
