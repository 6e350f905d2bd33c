object SourceForm: TSourceForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'EEG Unit'
  ClientHeight = 333
  ClientWidth = 675
  Color = clNavy
  Position = poDesktopCenter
  Visible = False
end
