object BPForm: TBPForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'BP Filter'
  ClientHeight = 246
  ClientWidth = 173
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
end
